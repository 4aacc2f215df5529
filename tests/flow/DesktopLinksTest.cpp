#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/device/Links.h"
#include "support/TestGame.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

// A stand-in xdg-open first on PATH: it writes how many arguments it got and each one on a
// line of its own, and exits with the status it was made with.
struct FakeOpener : ::testing::Test {
  void MakeOpener(int exitStatus) {
    const fs::path script = bin.path / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\n"
                          << "printf '%s\\n' \"$#\" > '" << log.string() << "'\n"
                          << "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << log.string()
                          << "'; done\n"
                          << "exit " << exitStatus << "\n";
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
  std::optional<std::string> Logged() const {
    std::ifstream in(log);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  testing::TempDir bin;
  testing::TempDir out;
  fs::path log = out.path / "opened";
  std::optional<std::string> oldPath;
};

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
    EXPECT_EQ(Logged(), "1\n" + url + "\n");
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

TEST_F(FakeOpener, AnOpenerThatFailsOrIsMissingIsReported) {
  MakeOpener(3);
  DesktopLinks links;
  EXPECT_FALSE(links.Open("https://x.example/"));
  EXPECT_EQ(Logged(), "1\nhttps://x.example/\n");
  fs::remove(bin.path / "xdg-open");
  EXPECT_FALSE(links.Open("https://x.example/"));
}

}  // namespace
}  // namespace orv
