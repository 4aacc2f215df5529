#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/Animator.h"

namespace orv::ui {

class Button;
class Screen;

enum class Kind {
  Root,
  Screen,
  Group,
  Label,
  Button,
  Image,
  Slider,
  InputField,
  List,
  Chart,
  Scene,
  Joystick,
};

// Layout hints for the client; the game never measures anything.
enum class Layout {
  Stack,         // children top to bottom
  Row,           // children left to right
  Grid,          // `columns` per row
  TileGrid,      // a grid of buttons drawn as large tiles with their pictures
  Card,          // a rounded card holding a stack
  Panel,         // (screens) a full panel, one at a time
  Splash,        // (screens) a full panel under the game's mark, lines centred, on its own
  FullScreen,    // (screens) a full panel on its own: the status strip and the tab bar wait
  Dialog,        // (screens) a centred card over the dimmed screen
  Overlay,       // (screens) drawn above everything, not modal
  Toasts,        // (screens) short messages under the status strip, never taking input
  StatusStrip,   // (screens) the top status: a row of facts, a row of the month's money
                 // ending in the balance, a row of boosts, and the pause button
  TabBar,        // the bottom bar of hubs, always there
  Felt,          // a card-table top the playing cards lie on, its texts light on dark
  ScaleSetting,  // a setting on one row: its caption, then a step down, the value, a step up
};

// What a button does, so the client can choose its look.
enum class ButtonRole {
  Primary,    // goes on
  Secondary,  // another way, drawn quieter than the one that goes on
  Cancel,     // steps back or declines, drawn quieter
  Danger,     // cannot be taken back
  ToggleOn,   // the chosen option of a set
  ToggleOff,  // an option of a set that is not chosen, drawn quieter
};

// Which stat a bar shows; each has its colour.
enum class StatKind { Plain, Health, Fitness, Happiness, IQ, Looks };

enum class TextStyle { Body, Caption, Title, Balance };

// What a text says, so the client can colour it: a refusal (what still stands in the way)
// in the danger colour, an achievement in the positive one.
enum class TextRole { Plain, Refusal, Achieved };

// How a chart shows its values.
enum class ChartKind {
  Line,  // a line through the values, oldest on the left
  Bars,  // a bar per value from the zero line, up when positive and down when negative
};

struct Color {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  friend bool operator==(const Color&, const Color&) = default;
};
inline constexpr Color kWhite{255, 255, 255, 255};

// Per-widget controller: the game's screen and row logic. OnShow and OnHide run when the
// widget becomes shown or stops being shown (its own flag or an ancestor's changed, or it
// was destroyed); Update runs every frame while it is shown. A behaviour attached to a
// widget that is already shown gets no OnShow: its constructor does that work.
class Behaviour {
 public:
  virtual ~Behaviour() = default;
  virtual void OnShow() {}
  virtual void Update() {}
  virtual void OnHide() {}
};

// A node of the retained UI tree. Every widget has a name that is unique inside its scope
// (the nearest screen or list row), so `Screen/Widget` and `Screen/List[i]/Widget` find it.
class Widget {
 public:
  Widget(Kind kind, std::string name) : kind_(kind), name_(std::move(name)) {}
  virtual ~Widget() = default;
  Widget(const Widget&) = delete;
  Widget& operator=(const Widget&) = delete;

  Kind GetKind() const { return kind_; }
  const std::string& Name() const { return name_; }
  Widget* Parent() const { return parent_; }

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, not destroyed, and every ancestor visible.
  bool IsShown() const;

  // Asks the client to scroll the panel so that this widget can be seen, the next time it
  // draws it: a press whose answer shows elsewhere on a long panel brings the answer into
  // sight. The request stays until the client takes it.
  void AskIntoView() { intoView_ = true; }
  bool AskedIntoView() const { return intoView_; }
  // The client's: true once per request.
  bool TakeIntoView() { return std::exchange(intoView_, false); }

  // Adds a child; its name must be unique within the scope. Returns the new widget.
  template <class T, class... Args>
  T& Add(std::string name, Args&&... args) {
    auto w = std::make_unique<T>(std::move(name), std::forward<Args>(args)...);
    T& ref = *w;
    Adopt(std::move(w));
    return ref;
  }
  // Children that are not destroyed, in tree order.
  std::vector<Widget*> Children() const;
  std::size_t ChildCount() const;

  // Finds a widget by a path relative to this one: segments separated by '/', each found by
  // name anywhere inside the current scope (not inside list rows), "List[i]" selecting row i.
  Widget* Find(std::string_view path);
  template <class T>
  T* FindAs(std::string_view path) {
    return dynamic_cast<T*>(Find(path));
  }
  // The path from the root, e.g. "DialogManager/MiniDialogHolder[0]/MessageBoard".
  std::string Path() const;

  // Marks the widget for removal at the end of the frame; it stops being found, counted,
  // drawn and updated at once.
  void Destroy();
  bool Destroyed() const { return destroyed_; }

  template <class B, class... Args>
  B& Attach(Args&&... args) {
    auto b = std::make_unique<B>(std::forward<Args>(args)...);
    B& ref = *b;
    if (!behaviour_) AddWalkers(1);
    behaviour_ = std::move(b);
    return ref;
  }
  Behaviour* GetBehaviour() const { return behaviour_.get(); }

  // Walks the shown subtree in tree order calling Update on behaviours. Branches holding no
  // behaviour and no list still to be realised are passed over: nothing there would run.
  void UpdateTree();
  // Removes destroyed descendants.
  void Collect();

  Animator animator;
  Layout layout = Layout::Stack;
  TextStyle style = TextStyle::Body;
  int columns = 1;

 protected:
  void Adopt(std::unique_ptr<Widget> child);
  bool IsScope() const;

 private:
  friend class List;
  Widget* FindInScope(std::string_view name);
  // Takes this widget and what it holds in the same scope out of scope's index.
  void LeaveScope(Widget& scope);
  void NotifyShown(bool shown);
  Widget* FindRow(std::string_view segment);
  Widget* ScopeOf() const;
  // Adds delta to the walker count of this widget and of every ancestor.
  void AddWalkers(int delta);
  // Lists again the children the walk goes into.
  void RebuildWalk();

  Kind kind_;
  std::string name_;
  Widget* parent_ = nullptr;
  bool visible_ = true;
  bool destroyed_ = false;
  bool intoView_ = false;
  bool holdsDestroyed_ = false;  // some descendant awaits Collect
  std::vector<std::unique_ptr<Widget>> children_;
  // Scopes only: every widget of the scope that is not destroyed, by name, so that a path
  // resolves and a name is checked without walking the scope.
  std::map<std::string, Widget*, std::less<>> names_;
  std::unique_ptr<Behaviour> behaviour_;
  // Widgets of this subtree (itself included) the update walk must reach: those with a
  // behaviour, and virtual lists not yet realised. Destroyed ones count until Collect.
  std::size_t walkers_ = 0;
  // Indexes (into children_) of the shown children holding walkers, in tree order, so that
  // the walk touches no other child. Stale once a child is added, shown, hidden, destroyed,
  // freed, or gains or loses its walkers.
  std::vector<std::size_t> walk_;
  bool walkStale_ = true;
};

class Group : public Widget {
 public:
  explicit Group(std::string name, Layout l = Layout::Stack)
      : Widget(Kind::Group, std::move(name)) {
    layout = l;
  }
};

class Screen : public Widget {
 public:
  explicit Screen(std::string name, Layout l = Layout::Panel)
      : Widget(Kind::Screen, std::move(name)) {
    layout = l;
  }
  std::string title;
  // (dialogs) The button the Escape key presses; null when the dialog cannot be dismissed.
  Button* cancel = nullptr;
};

// An overlay fades with its background picture ("overlay/background"): its opacity from 0 to 1,
// 1 when it has none. Once it fades, the screens under it take the input.
float OverlayOpacity(const Screen& overlay);

class Label : public Widget {
 public:
  explicit Label(std::string name, std::string text = {}, TextStyle s = TextStyle::Body)
      : Widget(Kind::Label, std::move(name)), text(std::move(text)) {
    style = s;
  }
  std::string text;
  Color color = kWhite;  // kWhite means the style's (or the role's) own colour
  TextRole role = TextRole::Plain;
};

class Button : public Widget {
 public:
  explicit Button(std::string name, std::string text = {}, std::function<void()> onClick = {})
      : Widget(Kind::Button, std::move(name)), text(std::move(text)), onClick(std::move(onClick)) {}
  // Presses the button: does nothing and returns false when it is not shown or disabled.
  bool Click();

  std::string text;
  bool enabled = true;
  Color tint = kWhite;
  std::string icon;       // sprite id, optional
  bool selected = false;  // drawn as the current choice (the tab of the shown hub)
  ButtonRole role = ButtonRole::Primary;
  std::function<void()> onClick;
};

class Image : public Widget {
 public:
  explicit Image(std::string name, std::string sprite = {})
      : Widget(Kind::Image, std::move(name)), sprite(std::move(sprite)) {}
  std::string sprite;
  Color tint = kWhite;
  float fillAmount = 1.0f;
};

// The four suits a playing card can show.
enum class Suit { Heart, Spade, Diamond, Club };

// A playing card, drawn by the client as a small white card with its rank and suit, or its
// back while it lies face down. `sprite` still names the deck's picture of it.
class PlayingCard : public Image {
 public:
  explicit PlayingCard(std::string name, std::string sprite = {})
      : Image(std::move(name), std::move(sprite)) {}
  Suit suit = Suit::Heart;
  std::string rank;  // the text in its corners
  bool faceDown = false;
};

// Where a stat bar's value is heading, drawn with the bar: a marker at the target, an arrow
// for the direction and the change in words beside it, the warning colour where the course
// is a danger. The game fills it in; a bar without one is plain.
struct BarTrend {
  bool shown = false;
  float target = 0.0f;
  int perMonth = 0;      // the arrow points up above 0, down below it; none at 0
  std::string text;      // the change in words ("+2/month")
  bool warning = false;  // heading into an illness
  friend bool operator==(const BarTrend&, const BarTrend&) = default;
};

class Slider : public Widget {
 public:
  Slider(std::string name, float min, float max, float value = 0.0f)
      : Widget(Kind::Slider, std::move(name)), minValue(min), maxValue(max), value_(value) {}
  float Value() const { return value_; }
  // Clamps to the range; calls onValueChanged when the value changes.
  void SetValue(float v);

  float minValue;
  float maxValue;
  bool wholeNumbers = false;
  bool interactable = true;  // false: a bar that only shows a value
  StatKind stat = StatKind::Plain;
  BarTrend trend;
  std::function<void(float)> onValueChanged;

 private:
  float value_;
};

class InputField : public Widget {
 public:
  explicit InputField(std::string name, std::string placeholder = {})
      : Widget(Kind::InputField, std::move(name)), placeholder(std::move(placeholder)) {}
  const std::string& Text() const { return text_; }
  // Keeps at most characterLimit UTF-8 characters (0: no limit); calls onValueChanged.
  void SetText(std::string_view text);

  std::string placeholder;
  std::size_t characterLimit = 0;
  std::function<void(const std::string&)> onValueChanged;

 private:
  std::string text_;
};

// A small chart of a series of values, drawn by the client in the theme's colours. The game
// gives the values and the texts of the scale (already in its money text); the client
// never formats a number itself.
class Chart : public Widget {
 public:
  explicit Chart(std::string name, ChartKind k = ChartKind::Line)
      : Widget(Kind::Chart, std::move(name)), chart(k) {}
  ChartKind chart;
  std::vector<float> values;  // oldest first
  std::string highText;       // beside the largest value
  std::string lowText;        // beside the smallest value
  std::string emptyText;      // drawn instead while there are no values
};

// What a shape of a top-down scene stands for; the client picks its colour from this.
enum class SceneLook {
  Floor,
  Wall,
  Gate,
  GateFill,  // a ring around a gate, `fill` of it drawn: the unlocking progress
  Exit,
  Money,
  Gold,
  Diamond,
  Guard,
  Cone,         // a guard's view while it patrols
  ConeChasing,  // a guard's view while it runs to a sighting
  Figure,
};

enum class SceneShapeKind {
  Box,   // points[0] and points[1] are opposite corners
  Disc,  // points[0] is the centre; `radius`
  Fan,   // points[0] is the tip, the rest the outline: triangles (0, i, i + 1)
  Icon,  // points[0] is the centre; `radius` is half its size
};

// A point on the floor plane: x to the right, y away from the viewer (the world's z).
struct ScenePoint {
  float x = 0.0f, y = 0.0f;
};

struct SceneShape {
  SceneShapeKind shape = SceneShapeKind::Box;
  SceneLook look = SceneLook::Floor;
  std::vector<ScenePoint> points;
  float radius = 0.0f;
  float fill = 0.0f;  // GateFill only, 0 to 1
};

// A plan seen from straight above through an orthographic camera. The game refills the
// shapes each frame (in drawing order); the client maps world units to pixels so that
// 2 x `size` units fill the scene's height, centred on `centre`.
class Scene : public Widget {
 public:
  explicit Scene(std::string name) : Widget(Kind::Scene, std::move(name)) {}
  ScenePoint centre;
  float size = 10.0f;
  float aspect = 1.0f;  // drawn height per width
  std::vector<SceneShape> shapes;
};

// A thumb stick: the knob lies in the unit disc, x to the right and y up. The client moves
// it while the stick is dragged and releases it to the centre; it also reports the steering
// keys held (-1, 0 or 1 per axis) for the game to turn into a knob position.
class Joystick : public Widget {
 public:
  explicit Joystick(std::string name) : Widget(Kind::Joystick, std::move(name)) {}
  // Clamps the knob into the unit disc; a NaN leaves it where it is.
  void SetKnob(float x, float y);
  void Release() { knobX_ = knobY_ = 0.0f; }
  float KnobX() const { return knobX_; }
  float KnobY() const { return knobY_; }
  // The axes as the game reads them: 0 inside the dead zone; a snapped axis reads -1, 0 or
  // 1, 0 while the knob points within 22.5 degrees of the other axis.
  float Horizontal() const;
  float Vertical() const;

  bool snapX = false;
  bool snapY = false;
  float deadZone = 0.1f;  // of the knob's reach
  bool dragging = false;  // the client holds the knob
  int keyX = 0;           // steering keys held: -1 left, 1 right
  int keyY = 0;           // -1 down, 1 up

 private:
  float Axis(float v, float other, bool snap) const;
  float knobX_ = 0.0f, knobY_ = 0.0f;
};

// Rows made from a factory. Each row is a scope of its own, named "List[i]".
//
// A built list holds every row it is given (AddRow) and names each by its position among
// the rows alive. A virtual list holds `count` rows but builds only those in view (plus a
// margin) and a few asked for by path, and binds each to its index with bind(row, index):
// as the view moves, rows that leave it are bound again to the indexes that enter it. The
// host decides what is in view (SetView); until it does, the view is the first
// kDefaultView rows. Rows belong to the list: they are never destroyed from outside.
class List : public Widget {
 public:
  using Factory = std::function<std::unique_ptr<Widget>()>;
  using Binder = std::function<void(Widget& row, std::size_t index)>;
  static constexpr std::size_t kDefaultView = 8;
  // Rows bound outside the view (asked for by path) kept before the oldest is bound again.
  static constexpr std::size_t kSpareRows = 8;

  List(std::string name, Factory factory)
      : Widget(Kind::List, std::move(name)), factory_(std::move(factory)) {}
  List(std::string name, Factory factory, std::size_t count, Binder bind);

  // Built lists: creates a row from the list's factory (or the one given) as the last row.
  Widget& AddRow();
  Widget& AddRow(const Factory& factory);
  std::size_t RowCount() const { return virtual_ ? count_ : ChildCount(); }
  // Row i; a virtual list binds it first when it is not bound (null past the end).
  Widget* Row(std::size_t i);
  // The index a row of this list stands for.
  std::size_t IndexOfRow(const Widget& row) const;
  void Clear();

  bool IsVirtual() const { return virtual_; }
  // Virtual lists: a new number of rows; the rows held are bound again, since what stands
  // at each index may have changed, and the measured heights are forgotten.
  void SetCount(std::size_t count);
  // The host's view: rows [first, first + count) are in view. Binds what enters it.
  void SetView(std::size_t first, std::size_t count);
  std::size_t ViewFirst() const { return viewFirst_; }
  std::size_t ViewCount() const { return viewCount_; }
  // Rows kept bound on each side of the view, so that a short scroll binds nothing.
  std::size_t margin = 2;

  // Row heights, in whatever unit the host lays rows out in. The host reports each row it
  // measures; a row never measured counts as estimatedRowHeight (0: as the first row the
  // host measured). These give the host the whole content height and which row sits at a
  // given offset, for the scrollbar and for scrolling.
  void SetRowHeight(std::size_t i, float height);
  float RowHeight(std::size_t i) const;
  float RowTop(std::size_t i) const;
  float ContentHeight() const;
  // The row at this offset from the top of the list (the last row past the end).
  std::size_t RowAt(float offset) const;
  float estimatedRowHeight = 0.0f;

 private:
  friend class Widget;
  struct Slot {
    Widget* row;
    std::size_t index;
    std::uint64_t used;  // when it was last bound or asked for
  };
  bool InView(std::size_t i) const;
  // Binds the view's rows once, the first time the list is shown or updated.
  void Realise();
  // The view's rows are bound from now on: the walk need not come here for them.
  void MarkRealised();
  // A row for index i: the one bound to it, else one that left the view (for the view) or
  // a new one while there is room (for a path), bound to i.
  Widget& Bind(std::size_t i, bool forView);
  float Estimate() const;

  Factory factory_;
  bool virtual_ = false;
  bool realised_ = false;
  std::size_t count_ = 0;
  Binder bind_;
  std::size_t viewFirst_ = 0;
  std::size_t viewCount_ = kDefaultView;
  std::vector<Slot> slots_;
  std::map<std::size_t, std::size_t> slotOf_;  // index -> slot
  std::uint64_t clock_ = 0;
  std::vector<float> heights_;  // 0: not measured
  double measuredSum_ = 0.0;
  std::size_t measuredCount_ = 0;
  float firstMeasured_ = 0.0f;
};

// The top of the tree: screens in drawing order.
class Root : public Widget {
 public:
  Root() : Widget(Kind::Root, "") {}
  // The shown dialog drawn last (the one on top), or null.
  Screen* TopDialog() const;
  // Presses the cancel button of the top dialog; false when there is none or it has no
  // cancel button (a dialog that must be answered).
  bool PressCancel();
};

}  // namespace orv::ui
