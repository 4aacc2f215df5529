#include "console/Session.h"

#include <cstdlib>
#include <system_error>

#include "console/QuitSignal.h"

namespace orv::console {

namespace fs = std::filesystem;

Session::Session(DesignData data, std::optional<fs::path> dataDir) : data_(std::move(data)) {
  if (dataDir) {
    dataDir_ = *dataDir;
  } else {
    std::string tmpl = (fs::temp_directory_path() / "orvanta-sim-XXXXXX").string();
    if (::mkdtemp(tmpl.data())) {
      dataDir_ = tmpl;
      ownsDir_ = true;
    } else {
      dataDir_ = fs::temp_directory_path() / "orvanta-sim";
    }
  }
  Launch();
}

Session::~Session() {
  // The game goes first, so that it is gone before its directory is; the error code keeps
  // remove_all from throwing inside a destructor.
  game_.reset();
  if (ownsDir_) {
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
  }
}

void Session::Launch() {
  game_ = std::make_unique<Game>(data_, random_, wall_, dataDir_);
  ++launches_;
  // A signal during the replay of the time away ends it with the months lived so far.
  game_->M().idle.SetStopRequest([] { return QuitRequested(); });
  game_->M().dialogs.miniListeners.push_back([this](const std::string& m) {
    minis.push_back(m);
    if (onMini) onMini(m);
  });
}

void Session::Restart() {
  game_->SaveOnQuit();  // quitting keeps the life, as the programs do
  game_.reset();
  Launch();
}

}  // namespace orv::console
