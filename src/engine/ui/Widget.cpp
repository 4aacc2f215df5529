#include "engine/ui/Widget.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace orv::ui {

namespace {
[[noreturn]] void Fault(const std::string& what) {
  std::fprintf(stderr, "UI tree fault: %s\n", what.c_str());
  std::abort();
}
}  // namespace

void Widget::SetVisible(bool visible) {
  if (visible_ == visible || destroyed_) return;
  const bool wasShown = IsShown();
  visible_ = visible;
  if (parent_) parent_->walkStale_ = true;
  if (IsShown() != wasShown) NotifyShown(!wasShown);
}

void Widget::NotifyShown(bool shown) {
  if (shown && kind_ == Kind::List) static_cast<List*>(this)->Realise();
  if (behaviour_) {
    if (shown) {
      behaviour_->OnShow();
    } else {
      behaviour_->OnHide();
    }
  }
  for (std::size_t i = 0; i < children_.size(); ++i) {
    Widget& c = *children_[i];
    if (c.visible_ && !c.destroyed_) c.NotifyShown(shown);
  }
}

bool Widget::IsShown() const {
  for (const Widget* w = this; w; w = w->parent_) {
    if (!w->visible_ || w->destroyed_) return false;
  }
  return true;
}

bool Widget::IsScope() const {
  // A detached subtree (a row being built by its factory) is a scope of its own too.
  return kind_ == Kind::Screen || kind_ == Kind::Root || !parent_ || parent_->kind_ == Kind::List;
}

Widget* Widget::ScopeOf() const {
  const Widget* w = this;
  while (!w->IsScope()) w = w->parent_;
  return const_cast<Widget*>(w);
}

void Widget::Adopt(std::unique_ptr<Widget> child) {
  if (kind_ != Kind::List) {
    if (child->name_.empty()) Fault("a widget needs a name under " + Path());
    // Screens are unique at the root; other widgets within their scope.
    Widget* scope = ScopeOf();
    auto enter = [&](const std::string& name, Widget* w) {
      if (!scope->names_.emplace(name, w).second) {
        Fault("duplicate widget name " + name + " in " + scope->Path());
      }
    };
    enter(child->name_, child.get());
    // A subtree built on its own was a scope until now; unless it is a screen, what it
    // holds joins this scope.
    if (child->kind_ != Kind::Screen) {
      for (const auto& [name, w] : child->names_) enter(name, w);
      child->names_.clear();
    }
  }
  child->parent_ = this;
  if (child->walkers_) {
    AddWalkers(static_cast<int>(child->walkers_));
    walkStale_ = true;
  }
  children_.push_back(std::move(child));
}

void Widget::AddWalkers(int delta) {
  for (Widget* w = this; w; w = w->parent_) {
    const bool had = w->walkers_ != 0;
    w->walkers_ = static_cast<std::size_t>(static_cast<long long>(w->walkers_) + delta);
    if (had != (w->walkers_ != 0) && w->parent_) w->parent_->walkStale_ = true;
  }
}

void Widget::RebuildWalk() {
  walkStale_ = false;
  walk_.clear();
  for (std::size_t i = 0; i < children_.size(); ++i) {
    const Widget& c = *children_[i];
    if (c.walkers_ && c.visible_ && !c.destroyed_) walk_.push_back(i);
  }
}

void Widget::LeaveScope(Widget& scope) {
  auto it = scope.names_.find(name_);
  if (it != scope.names_.end() && it->second == this) scope.names_.erase(it);
  // What a screen holds is in the screen's own index, a row's in the row's.
  if (kind_ == Kind::Screen || kind_ == Kind::List) return;
  for (const auto& c : children_) c->LeaveScope(scope);
}

std::vector<Widget*> Widget::Children() const {
  std::vector<Widget*> out;
  out.reserve(children_.size());
  for (const auto& c : children_) {
    if (!c->destroyed_) out.push_back(c.get());
  }
  return out;
}

std::size_t Widget::ChildCount() const {
  std::size_t n = 0;
  for (const auto& c : children_) n += c->destroyed_ ? 0 : 1;
  return n;
}

Widget* Widget::FindInScope(std::string_view name) {
  if (IsScope()) {
    auto it = names_.find(name);
    return it == names_.end() ? nullptr : it->second;
  }
  for (const auto& c : children_) {
    if (c->destroyed_) continue;
    if (c->name_ == name) return c.get();
    // Screens are scopes of their own; list rows too.
    if (c->kind_ == Kind::Screen || c->kind_ == Kind::List) continue;
    if (Widget* w = c->FindInScope(name)) return w;
  }
  return nullptr;
}

Widget* Widget::FindRow(std::string_view segment) {
  // "Name[i]"
  const auto open = segment.find('[');
  if (open == std::string_view::npos || segment.back() != ']') return nullptr;
  const std::string_view name = segment.substr(0, open);
  const std::string_view index = segment.substr(open + 1, segment.size() - open - 2);
  std::size_t i = 0;
  auto [ptr, ec] = std::from_chars(index.data(), index.data() + index.size(), i);
  if (ec != std::errc() || ptr != index.data() + index.size() || index.empty()) return nullptr;
  auto* list = dynamic_cast<List*>(FindInScope(name));
  return list ? list->Row(i) : nullptr;
}

Widget* Widget::Find(std::string_view path) {
  Widget* at = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (segment.empty()) return nullptr;
    Widget* next = segment.back() == ']' ? at->FindRow(segment) : at->FindInScope(segment);
    if (!next) return nullptr;
    at = next;
  }
  return at;
}

std::string Widget::Path() const {
  if (!parent_) return name_;
  std::string own;
  const Widget* above;
  if (parent_->kind_ == Kind::List) {
    const std::size_t i = static_cast<const List*>(parent_)->IndexOfRow(*this);
    own = parent_->name_ + "[" + std::to_string(i) + "]";
    above = parent_->parent_;
  } else {
    own = name_;
    above = parent_;
  }
  // Within a scope widgets are addressed by name alone: skip the groups in between.
  while (above && !above->IsScope()) above = above->parent_;
  if (!above || above->kind_ == Kind::Root) return own;
  return above->Path() + "/" + own;
}

void Widget::Destroy() {
  if (destroyed_) return;
  const bool wasShown = IsShown();
  if (wasShown) NotifyShown(false);
  destroyed_ = true;
  if (parent_) parent_->walkStale_ = true;
  // A destroyed widget is found no more, and its name may be used again.
  if (parent_ && parent_->kind_ != Kind::List) LeaveScope(*parent_->ScopeOf());
  // Collect visits only the branches that hold something to free.
  for (Widget* w = parent_; w && !w->holdsDestroyed_; w = w->parent_) w->holdsDestroyed_ = true;
}

void Widget::UpdateTree() {
  if (!visible_ || destroyed_) return;
  if (kind_ == Kind::List) static_cast<List*>(this)->Realise();
  if (behaviour_) behaviour_->Update();
  // In tree order over the children that hold walkers. An update may add, show or hide
  // widgets: the list is then made again and the walk goes on after the child it was in. A
  // widget that hid or destroyed itself (or was hidden by a child) stops its walk there.
  std::size_t next = 0;  // children_ before this index are walked
  std::size_t k = 0;     // position in walk_
  while (visible_ && !destroyed_) {
    if (walkStale_) {
      RebuildWalk();
      k = static_cast<std::size_t>(std::lower_bound(walk_.begin(), walk_.end(), next) -
                                   walk_.begin());
    }
    if (k >= walk_.size()) break;
    const std::size_t i = walk_[k++];
    next = i + 1;
    children_[i]->UpdateTree();
  }
}

void Widget::Collect() {
  if (!holdsDestroyed_) return;
  holdsDestroyed_ = false;
  std::size_t gone = 0;
  std::erase_if(children_, [&gone](const std::unique_ptr<Widget>& c) {
    if (c->destroyed_) gone += c->walkers_;
    return c->destroyed_;
  });
  if (gone) AddWalkers(-static_cast<int>(gone));
  walkStale_ = true;  // the indexes moved
  for (auto& c : children_) c->Collect();
}

Screen* Root::TopDialog() const {
  Screen* top = nullptr;
  for (Widget* w : Children()) {
    if (w->GetKind() == Kind::Screen && w->layout == Layout::Dialog && w->Visible()) {
      top = static_cast<Screen*>(w);
    }
  }
  return top;
}

bool Root::PressCancel() {
  Screen* top = TopDialog();
  return top && top->cancel && top->cancel->Click();
}

bool Button::Click() {
  if (!enabled || !IsShown()) return false;
  if (onClick) onClick();
  return true;
}

void Slider::SetValue(float v) {
  if (std::isnan(v)) return;
  if (wholeNumbers) v = std::round(v);
  if (v < minValue) v = minValue;
  if (v > maxValue) v = maxValue;
  if (v == value_) return;
  value_ = v;
  if (onValueChanged) onValueChanged(v);
}

void Joystick::SetKnob(float x, float y) {
  if (std::isnan(x) || std::isnan(y)) return;
  const float len = std::sqrt(x * x + y * y);
  if (len > 1.0f) {
    x /= len;
    y /= len;
  }
  knobX_ = x;
  knobY_ = y;
}

float Joystick::Axis(float v, float other, bool snap) const {
  const float len = std::sqrt(v * v + other * other);
  if (len <= deadZone || len == 0.0f) return 0.0f;
  if (!snap) return v;
  // sin(22.5 degrees): inside that band the knob points along the other axis.
  constexpr float kBand = 0.38268343f;
  if (std::fabs(v) / len < kBand) return 0.0f;
  return v > 0.0f ? 1.0f : -1.0f;
}

float Joystick::Horizontal() const { return Axis(knobX_, knobY_, snapX); }
float Joystick::Vertical() const { return Axis(knobY_, knobX_, snapY); }

void InputField::SetText(std::string_view text) {
  std::string kept;
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t len = c < 0x80         ? 1
                      : (c >> 5) == 6  ? 2
                      : (c >> 4) == 14 ? 3
                      : (c >> 3) == 30 ? 4
                                       : 1;
    if (i + len > text.size()) len = text.size() - i;
    if (characterLimit && chars == characterLimit) break;
    kept.append(text.substr(i, len));
    ++chars;
    i += len;
  }
  if (kept == text_) return;
  text_ = std::move(kept);
  if (onValueChanged) onValueChanged(text_);
}

List::List(std::string name, Factory factory, std::size_t count, Binder bind)
    : Widget(Kind::List, std::move(name)),
      factory_(std::move(factory)),
      virtual_(true),
      count_(count),
      bind_(std::move(bind)),
      heights_(count, 0.0f) {
  walkers_ = 1;  // until realised
}

Widget& List::AddRow() { return AddRow(factory_); }

Widget& List::AddRow(const Factory& factory) {
  if (virtual_) Fault("rows of the virtual list " + Path() + " are bound, not added");
  std::unique_ptr<Widget> row = factory ? factory() : std::make_unique<Group>("Row");
  Widget& ref = *row;
  Adopt(std::move(row));
  return ref;
}

Widget* List::Row(std::size_t i) {
  if (virtual_) return i < count_ ? &Bind(i, false) : nullptr;
  for (const auto& c : children_) {
    if (c->Destroyed()) continue;
    if (i-- == 0) return c.get();
  }
  return nullptr;
}

std::size_t List::IndexOfRow(const Widget& row) const {
  if (virtual_) {
    for (const Slot& s : slots_) {
      if (s.row == &row) return s.index;
    }
    return count_;
  }
  std::size_t i = 0;
  for (const auto& c : children_) {
    if (c.get() == &row) break;
    if (!c->destroyed_) ++i;
  }
  return i;
}

void List::Clear() {
  if (virtual_) {
    SetCount(0);
    return;
  }
  for (auto& c : children_) c->Destroy();
}

bool List::InView(std::size_t i) const {
  const std::size_t lo = viewFirst_ > margin ? viewFirst_ - margin : 0;
  return i >= lo && i < viewFirst_ + viewCount_ + margin;
}

void List::Realise() {
  if (!virtual_ || realised_) return;
  MarkRealised();
  SetView(viewFirst_, viewCount_);
}

void List::MarkRealised() {
  if (realised_) return;
  realised_ = true;
  AddWalkers(-1);
}

Widget& List::Bind(std::size_t i, bool forView) {
  const std::uint64_t now = ++clock_;
  if (auto it = slotOf_.find(i); it != slotOf_.end()) {
    slots_[it->second].used = now;
    return *slots_[it->second].row;
  }
  // Rows asked for by path may fill room for the view and its margins, the spares, and as
  // many again for a host that lays out rows beyond the view (a jump to a far row): enough
  // that the rows one frame needs are never bound again during that frame.
  const std::size_t window = viewCount_ + 2 * margin;
  const std::size_t room = 3 * window + kSpareRows;
  // The rows out of view, the latest kSpareRows of which are kept for whoever asked for
  // them (a script about to press one, a host scrolling to one).
  std::size_t outOfView = 0;
  std::size_t pick = slots_.size();
  for (std::size_t k = 0; k < slots_.size(); ++k) {
    if (InView(slots_[k].index)) continue;
    ++outOfView;
    if (pick == slots_.size() || slots_[k].used < slots_[pick].used) pick = k;
  }
  const bool reuse = forView ? outOfView > kSpareRows : slots_.size() >= room;
  if (!reuse) pick = slots_.size();
  if (pick == slots_.size()) {
    std::unique_ptr<Widget> row = factory_ ? factory_() : std::make_unique<Group>("Row");
    Widget* ref = row.get();
    Adopt(std::move(row));
    slots_.push_back(Slot{ref, i, now});
  } else {
    slotOf_.erase(slots_[pick].index);
    slots_[pick].index = i;
    slots_[pick].used = now;
  }
  slotOf_[i] = pick;
  Widget& row = *slots_[pick].row;
  if (bind_) bind_(row, i);
  return row;
}

void List::SetView(std::size_t first, std::size_t count) {
  if (!virtual_) return;
  viewFirst_ = first;
  viewCount_ = count;
  MarkRealised();
  const std::size_t lo = first > margin ? first - margin : 0;
  const std::size_t hi = std::min(count_, first + count + margin);
  for (std::size_t i = lo; i < hi; ++i) {
    if (!slotOf_.count(i)) Bind(i, true);
  }
}

void List::SetCount(std::size_t count) {
  if (!virtual_) return;
  count_ = count;
  heights_.assign(count, 0.0f);
  measuredSum_ = 0.0;
  measuredCount_ = 0;
  firstMeasured_ = 0.0f;
  // Rows past the end go; the rest stand for new data and are bound again.
  std::vector<Slot> kept;
  slotOf_.clear();
  for (const Slot& s : slots_) {
    if (s.index >= count) {
      s.row->Destroy();
      continue;
    }
    slotOf_[s.index] = kept.size();
    kept.push_back(s);
  }
  slots_ = std::move(kept);
  for (const Slot& s : slots_) {
    if (bind_) bind_(*s.row, s.index);
  }
  if (realised_) SetView(viewFirst_, viewCount_);
}

void List::SetRowHeight(std::size_t i, float height) {
  if (i >= heights_.size() || !(height > 0.0f)) return;
  float& h = heights_[i];
  if (h > 0.0f) {
    measuredSum_ -= h;
  } else {
    ++measuredCount_;
  }
  if (firstMeasured_ <= 0.0f) firstMeasured_ = height;
  h = height;
  measuredSum_ += h;
}

float List::Estimate() const {
  return estimatedRowHeight > 0.0f ? estimatedRowHeight : firstMeasured_;
}

float List::RowHeight(std::size_t i) const {
  if (i >= heights_.size()) return 0.0f;
  return heights_[i] > 0.0f ? heights_[i] : Estimate();
}

float List::RowTop(std::size_t i) const {
  const std::size_t n = std::min(i, heights_.size());
  double top = 0.0;
  for (std::size_t k = 0; k < n; ++k) top += RowHeight(k);
  return static_cast<float>(top);
}

float List::ContentHeight() const {
  return static_cast<float>(measuredSum_ +
                            static_cast<double>(heights_.size() - measuredCount_) * Estimate());
}

std::size_t List::RowAt(float offset) const {
  if (heights_.empty()) return 0;
  double top = 0.0;
  for (std::size_t k = 0; k < heights_.size(); ++k) {
    top += RowHeight(k);
    if (offset < top) return k;
  }
  return heights_.size() - 1;
}

float OverlayOpacity(const Screen& overlay) {
  for (Widget* c : overlay.Children()) {
    const auto* picture = dynamic_cast<const Image*>(c);
    if (picture && picture->sprite == "overlay/background") return picture->tint.a / 255.0f;
  }
  return 1.0f;
}

}  // namespace orv::ui
