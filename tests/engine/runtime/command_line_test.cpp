// The game binary's command line: accepted forms and the errors a player can make.
#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/CommandLine.h"

namespace {

engine::ParsedCommandLine Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "tidepool");
  return engine::ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, ReadsEveryOption) {
  auto r = Parse({"--headless", "--size", "1080x1920", "--script", "s.txt", "--fixed-dt", "0.02", "--seed", "9",
                  "--data-dir", "/tmp/x", "--reset", "--lang", "vi", "--set", "ads=never"});
  ASSERT_TRUE(r.error.empty()) << r.error;
  const auto& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.width, 1080);
  EXPECT_EQ(o.height, 1920);
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_FLOAT_EQ(*o.fixedDt, 0.02f);
  EXPECT_EQ(*o.seed, 9u);
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_TRUE(o.reset);
  EXPECT_EQ(o.language, "vi");
  EXPECT_EQ(o.extra, std::vector<std::string>{"ads=never"});
}

TEST(CommandLine, DataDirDefaultsToXdgDataHome) {
  setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
  EXPECT_EQ(Parse({}).options.dataDir, "/tmp/xdg-test/tidepool");
  unsetenv("XDG_DATA_HOME");
}

TEST(CommandLine, RejectsBadInputWithAMessage) {
  const std::vector<std::vector<const char*>> bad = {
      {"--frobnicate"}, {"--size"}, {"--size", "540"}, {"--size", "0x0"}, {"--size", "axb"},
      {"--fixed-dt", "0"}, {"--fixed-dt", "-1"}, {"--fixed-dt", "abc"}, {"--seed", "-4"}, {"--seed"},
      {"--script"}, {"--set", "novalue"}, {"--lang"},
  };
  for (const auto& args : bad) {
    auto r = Parse(args);
    EXPECT_FALSE(r.error.empty()) << args[0];
  }
  EXPECT_NE(Parse({"--frobnicate"}).error.find("--frobnicate"), std::string::npos);
}

TEST(CommandLine, HelpIsRecognisedAndUsageListsTheOptions) {
  EXPECT_TRUE(Parse({"--help"}).showHelp);
  for (const char* option : {"--data-dir", "--headless", "--size", "--script", "--fixed-dt", "--seed", "--reset", "--lang"})
    EXPECT_NE(engine::Usage().find(option), std::string::npos) << option;
}

}  // namespace
