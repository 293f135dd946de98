// The game binary's command line: accepted forms and the errors a player can make.
#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/CommandLine.h"

namespace {

// Puts a program name in front as argv[0], so tests list only the real arguments. The vector is
// taken by value and can be changed freely.
engine::ParsedCommandLine Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "tidepool");
  return engine::ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, ReadsEveryOption) {
  auto r = Parse({"--headless", "--size", "1080x1920", "--script", "s.txt", "--fixed-dt", "0.02", "--seed", "9",
                  "--data-dir", "/tmp/x", "--reset", "--lang", "vi", "--set", "ads=never"});
  // An assertion, because fixedDt and seed are dereferenced below and hold nothing unless they
  // were read.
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
  // The environment is shared by the whole process, so the variable is removed again at the end.
  // The parser adds its own folder to the path given here.
  setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
  EXPECT_EQ(Parse({}).options.dataDir, "/tmp/xdg-test/tidepool");
  unsetenv("XDG_DATA_HOME");
}

TEST(CommandLine, RejectsBadInputWithAMessage) {
  // Covers unknown options, missing values, malformed values and values out of range. Some sit
  // just past a limit: 4097 is one above the largest side, 63 one below the smallest.
  const std::vector<std::vector<const char*>> bad = {
      {"--frobnicate"}, {"--size"}, {"--size", "540"}, {"--size", "0x0"}, {"--size", "axb"},
      {"--fixed-dt", "0"}, {"--fixed-dt", "-1"}, {"--fixed-dt", "abc"}, {"--seed", "-4"}, {"--seed"},
      {"--script"}, {"--set", "novalue"}, {"--lang"},
      // Beyond any display (16384 took gigabytes), and steps so short a script never ends.
      {"--size", "16384x16384"}, {"--size", "4097x960"}, {"--size", "540x63"}, {"--fixed-dt", "1e-9"},
      {"--fixed-dt", "0.0009"}, {"--fixed-dt", "1.5"},
  };
  for (const auto& args : bad) {
    auto r = Parse(args);
    EXPECT_FALSE(r.error.empty()) << args[0];
  }
  // A message is only of use if it names the option at fault, so that is checked for three kinds
  // of error.
  EXPECT_NE(Parse({"--frobnicate"}).error.find("--frobnicate"), std::string::npos);
  EXPECT_NE(Parse({"--size", "16384x16384"}).error.find("--size"), std::string::npos);
  EXPECT_NE(Parse({"--fixed-dt", "1e-9"}).error.find("--fixed-dt"), std::string::npos);
}

TEST(CommandLine, TheBoundsThemselvesAreAccepted) {
  const std::vector<std::vector<const char*>> good = {
      {"--size", "4096x4096"}, {"--size", "64x64"}, {"--size", "1440x2560"}, {"--fixed-dt", "0.001"}, {"--fixed-dt", "1"},
  };
  // An empty error means success; comparing the text itself makes a failure print the parser's
  // message.
  for (const auto& args : good) EXPECT_EQ(Parse(args).error, "") << args[0] << " " << args[1];
}

TEST(CommandLine, HelpIsRecognisedAndUsageListsTheOptions) {
  EXPECT_TRUE(Parse({"--help"}).showHelp);
  for (const char* option : {"--data-dir", "--headless", "--size", "--script", "--fixed-dt", "--seed", "--reset", "--lang"})
    EXPECT_NE(engine::Usage().find(option), std::string::npos) << option;
}

}  // namespace
