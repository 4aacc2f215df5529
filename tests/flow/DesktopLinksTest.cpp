#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "ads/Consent.h"
#include "engine/device/Links.h"
#include "game/Game.h"
#include "game/Managers.h"
#include "support/TestGame.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

// A stand-in xdg-open first on PATH: it writes how many arguments it got and each one on a
// line of its own, and exits with the status it was made with.
struct FakeOpener : ::testing::Test {
  // held: the opener stays (as one that runs the browser itself) until the test creates
  // the file `go`, then writes "released"; it gives up after a long while and writes
  // "gave up" instead.
  void MakeOpener(int exitStatus, bool held = false) {
    const fs::path script = bin.path / "xdg-open";
    std::ofstream out(script);
    out << "#!/bin/sh\n"
        << "printf '%s\\n' \"$#\" > '" << log.string() << ".part'\n"
        << "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << log.string() << ".part'; done\n"
        << "/bin/mv '" << log.string() << ".part' '" << log.string() << "'\n";
    if (held) {
      out << "n=0\n"
          << "while [ ! -e '" << go.string()
          << "' ] && [ $n -lt 600 ]; do /bin/sleep 0.05; n=$((n+1)); "
          << "done\n"
          << "if [ -e '" << go.string() << "' ]; then echo released; else echo 'gave up'; fi > '"
          << state.string() << "'\n";
    }
    out << "exit " << exitStatus << "\n";
    out.close();
    ::chmod(script.c_str(), 0755);
  }
  void SetUp() override {
    if (const char* p = std::getenv("PATH")) oldPath = p;
    ::setenv("PATH", bin.path.c_str(), 1);
  }
  void TearDown() override {
    if (oldPath) {
      ::setenv("PATH", oldPath->c_str(), 1);
    } else {
      ::unsetenv("PATH");
    }
  }
  static std::optional<std::string> Read(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::optional<std::string> Logged() const { return Read(log); }
  // Waits until the opener has written its log (it runs on its own now).
  std::optional<std::string> AwaitLogged() const {
    for (int i = 0; i < 2000 && !fs::exists(log); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return Logged();
  }
  // Reaps until every opener is collected; returns the failures it reported.
  static int ReapAll(DesktopLinks& links) {
    int failed = 0;
    for (int i = 0; i < 4000 && links.Running() > 0; ++i) {
      failed += links.Reap();
      if (links.Running() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return failed;
  }
  // Children of this process that have ended and were never collected.
  static int Zombies() {
    int zombies = 0;
    for (const auto& entry : fs::directory_iterator("/proc")) {
      const std::string name = entry.path().filename().string();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      std::ifstream in(entry.path() / "stat");
      std::string line;
      if (!std::getline(in, line)) continue;
      const auto close = line.rfind(')');
      if (close == std::string::npos) continue;
      std::istringstream rest(line.substr(close + 1));
      char stateChar = 0;
      long parent = 0;
      rest >> stateChar >> parent;
      if (parent == static_cast<long>(::getpid()) && stateChar == 'Z') ++zombies;
    }
    return zombies;
  }

  testing::TempDir bin;
  testing::TempDir out;
  fs::path log = out.path / "opened";
  fs::path go = out.path / "go";
  fs::path state = out.path / "state";
  std::optional<std::string> oldPath;
};

TEST_F(FakeOpener, AnInstalledPageOpensAsAFileAddressFromTheFirstDirectoryThatHasIt) {
  MakeOpener(0);
  testing::TempDir pages;
  const fs::path first = pages.path / "build tree", second = pages.path / "prefix";
  fs::create_directories(first);
  fs::create_directories(second);
  std::ofstream(second / "privacy.html") << "<p>kept here</p>";
  DesktopLinks links({first, second});
  ASSERT_TRUE(links.OpenInstalledPage("privacy.html"));
  EXPECT_EQ(AwaitLogged(), "1\nfile://" + second.string() + "/privacy.html\n");
  EXPECT_EQ(ReapAll(links), 0);
  fs::remove(log);

  // The first directory wins once it has the page; its space is escaped.
  std::ofstream(first / "privacy.html") << "<p>built</p>";
  ASSERT_TRUE(links.OpenInstalledPage("privacy.html"));
  EXPECT_EQ(AwaitLogged(), "1\nfile://" + pages.path.string() + "/build%20tree/privacy.html\n");
  EXPECT_EQ(ReapAll(links), 0);
  fs::remove(log);

  // A page that is not there, or a name that leaves the directory, reaches no opener.
  std::ofstream(pages.path / "outside.html") << "<p>not a page of the game</p>";
  for (const char* name : {"missing.html", "../outside.html", "", ".."}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(links.OpenInstalledPage(name));
  }
  EXPECT_EQ(links.Running(), 0u);
  EXPECT_FALSE(fs::exists(log));
}

TEST(InstalledPages, AreLookedForBesideTheProgramAndInItsPrefix) {
  const auto dirs = DesktopLinks::InstalledPageDirs();
  const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
  ASSERT_EQ(dirs.size(), 2u);
  EXPECT_EQ(dirs[0], bin / "share" / "orvanta");
  EXPECT_EQ(dirs[1], bin.parent_path() / "share" / "orvanta");
}

TEST_F(FakeOpener, TheAddressIsTheOpenersOneArgumentUntouched) {
  MakeOpener(0);
  const std::string urls[] = {
      "https://store.orvanta.example/store/apps/details?id=org.orvanta.life",
      "https://x.example/a b?q=$(touch " + (out.path / "pwned").string() + ")&r=`id`;ls|cat",
      "https://x.example/'\"quoted\"'",
  };
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    DesktopLinks links;
    EXPECT_TRUE(links.Open(url));
    EXPECT_EQ(AwaitLogged(), "1\n" + url + "\n");
    EXPECT_EQ(ReapAll(links), 0);
    fs::remove(log);
  }
  EXPECT_FALSE(fs::exists(out.path / "pwned"));
}

TEST_F(FakeOpener, WhatIsNotAWebAddressNeverReachesTheOpener) {
  MakeOpener(0);
  const std::string refused[] = {
      "",
      "--help",
      "-v https://x.example",
      "file:///etc/passwd",
      "http://x.example",
      "javascript:alert(1)",
      "https://x.example/\nsecond line",
      std::string("https://x.example/") + '\0' + "tail",
      "https://x.example/\x1b[2J",
  };
  for (const std::string& url : refused) {
    SCOPED_TRACE(url);
    DesktopLinks links;
    EXPECT_FALSE(links.Open(url));
    EXPECT_FALSE(Logged().has_value());
  }
}

// An opener that fails is reported when it ends; one that cannot be started, at once.
TEST_F(FakeOpener, AnOpenerThatFailsOrIsMissingIsReported) {
  MakeOpener(3);
  DesktopLinks links;
  EXPECT_TRUE(links.Open("https://x.example/"));
  EXPECT_EQ(AwaitLogged(), "1\nhttps://x.example/\n");
  EXPECT_EQ(ReapAll(links), 1);
  EXPECT_EQ(links.Running(), 0u);
  fs::remove(bin.path / "xdg-open");
  EXPECT_FALSE(links.Open("https://x.example/"));
  EXPECT_EQ(links.Running(), 0u);
}

// An opener that stays until the browser closes does not hold the game: Open returns while
// it runs, and once it ends it is collected, leaving no zombie behind.
TEST_F(FakeOpener, TheGameDoesNotWaitForTheOpener) {
  MakeOpener(0, true);
  DesktopLinks links;
  ASSERT_TRUE(links.Open("https://x.example/page"));
  EXPECT_EQ(links.Reap(), 0);  // still running: nothing to collect yet
  std::ofstream(go) << "";
  EXPECT_EQ(ReapAll(links), 0);
  EXPECT_EQ(links.Running(), 0u);
  EXPECT_EQ(Read(state), "released\n");
  EXPECT_EQ(Zombies(), 0);
}

// The game's buttons that lead outside say so when the page cannot be opened.
TEST_F(FakeOpener, ALinkThatCannotBeOpenedIsSaidInAShortMessage) {
  struct Case {
    bool opener;
    std::vector<std::string> messages;
  } cases[] = {{true, {}}, {false, {kLinkNotOpened}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opener);
    fs::remove(bin.path / "xdg-open");
    if (c.opener) MakeOpener(0);
    DesktopLinks links;
    ScriptedRandom random{1};
    FakeWallClock wall{CivilTime{2026, 1, 1, 12, 0, 0}};
    testing::TempDir dir;
    DesignData data = testing::BuiltInData();
    data.links.StoreHost = "https://store.orvanta.example";  // the built-in data sets none
    Game game(data, random, wall, dir.path, &links);
    game.SkipStartUp();
    std::vector<std::string> shown;
    game.M().dialogs.miniListeners.push_back([&](const std::string& m) { shown.push_back(m); });
    game.Frame(1.0 / 60.0);
    auto* more = game.Ui().FindAs<ui::Button>("MainScreen/LinktoHomeAd");
    ASSERT_NE(more, nullptr);
    ASSERT_TRUE(more->Click());
    EXPECT_EQ(shown, c.messages);
    ReapAll(links);
    fs::remove(log);
  }
}

}  // namespace
}  // namespace orv
