/*
 * Sends one fixed script of six messages through the sink interface twice: into a recorder, which
 * shows what was said and in what order, and into a headless game's dialog manager, which shows
 * what reaches the screen. Changing the script alters the expectations of both tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestGame.h"
#include "ui/MessageSink.h"

namespace orv {
namespace {

// What a rule says, through the sink alone.
void SayAll(MessageSink& sink) {
  sink.ShowMiniDialog("Low IQ");
  sink.ShowLowInfoBox(std::nullopt);
  sink.ShowLowInfoBox("Insufficient Funds");
  // A verdict without text adds no entry, so four info calls leave two recorded texts.
  Tell(sink, Verdict::No());
  Tell(sink, Verdict::Yes("You got the job"));
  sink.ShowMiniDialog("Low Looks");
}

TEST(MessageSink, ARecordingKeepsEveryMessageInOrderAndNoAbsentText) {
  RecordedMessages said;
  SayAll(said);
  EXPECT_EQ(said.minis, (std::vector<std::string>{"Low IQ", "Low Looks"}));
  EXPECT_EQ(said.infos, (std::vector<std::string>{"Insufficient Funds", "You got the job"}));
}

TEST(MessageSink, TheDialogManagerShowsWhatTheSinkIsTold) {
  testing::TestGame t;
  auto& d = t.m().dialogs;
  std::vector<std::string> heard;
  d.miniListeners.push_back([&](const std::string& s) { heard.push_back(s); });
  SayAll(d);
  EXPECT_EQ(heard, (std::vector<std::string>{"Low IQ", "Low Looks"}));
  EXPECT_EQ(d.MiniDialogHolder->RowCount(), 2u);
  EXPECT_TRUE(d.InfoDialogBoxObj->IsShown());
  EXPECT_EQ(d.infodialogbox->MainInfo->text, "You got the job");
}

}  // namespace
}  // namespace orv
