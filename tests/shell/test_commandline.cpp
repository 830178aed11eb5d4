/*
 * Checks how CommandLine turns an argument list into a request. A table pairs command lines with
 * the expected request and, for errors, the exact line of text; one test walks it with a new
 * reader for each row. The other tests reuse one reader after an error and check which names the
 * help text contains.
 */
#include "shell/CommandLine.h"

#include <gtest/gtest.h>

namespace {
using Request = CommandLine::Request;

struct Case {
    const char* name;
    QStringList arguments; // after the program's name
    Request request;
    const char* error = ""; // the error line, for Request::Error
};

// Rows with two options settle which one wins: help beats version even when version comes first,
// and an unknown option beats help. "-hv" is taken as one option named "hv", not as -h and -v.
const Case kCases[] = {
    {"nothing starts the program", {}, Request::Start},
    {"a session manager's restart", {"-session", "10d2e5f7a1_1700000000_123456"}, Request::Start},
    {"Qt's window-system options",
     {"-platform", "xcb", "-style=Fusion", "-reverse", "--display", ":1"},
     Request::Start},
    {"long help", {"--help"}, Request::Help},
    {"short help", {"-h"}, Request::Help},
    {"long version", {"--version"}, Request::Version},
    {"short version", {"-v"}, Request::Version},
    {"help before version", {"--version", "--help"}, Request::Help},
    {"help among Qt's options", {"-platform", "offscreen", "--help"}, Request::Help},
    {"unknown option", {"--bogus"}, Request::Error, "pikotto: Unknown option 'bogus'. Try 'pikotto --help'.\n"},
    {"unknown beside help",
     {"--help", "--bogus"},
     Request::Error,
     "pikotto: Unknown option 'bogus'. Try 'pikotto --help'.\n"},
    {"short options are not compacted",
     {"-hv"},
     Request::Error,
     "pikotto: Unknown option 'hv'. Try 'pikotto --help'.\n"},
    {"an argument", {"pyramid"}, Request::Error, "pikotto: Unexpected argument 'pyramid'. Try 'pikotto --help'.\n"},
    {"a Qt option without its value",
     {"-platform"},
     Request::Error,
     "pikotto: Missing value after '-platform'. Try 'pikotto --help'.\n"},
};
} // namespace

TEST(CommandLineTest, ReadsWhatTheProgramIsAsked)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CommandLine commandLine;
        // The program's name goes first, as in argv, so the row "pyramid" reads {"pikotto",
        // "pyramid"} and only the second counts as an argument.
        EXPECT_EQ(commandLine.Read(QStringList{"pikotto"} + c.arguments), c.request);
        if (c.request == Request::Error) { EXPECT_EQ(commandLine.ErrorText().toStdString(), c.error); }
    }
}

// A read after an error starts afresh: the parser keeps nothing of the earlier command line.
TEST(CommandLineTest, EachReadStandsOnItsOwn)
{
    CommandLine commandLine;
    // An assertion, because without a failed first read the two reads below would prove nothing.
    ASSERT_EQ(commandLine.Read({"pikotto", "--bogus"}), Request::Error);
    EXPECT_EQ(commandLine.Read({"pikotto"}), Request::Start);
    EXPECT_EQ(commandLine.Read({"pikotto", "--version"}), Request::Version);
}

// The help offers the program's own options and the environment, not Qt's options it lets through.
TEST(CommandLineTest, HelpListsOwnOptionsAndTheEnvironment)
{
    CommandLine commandLine;
    commandLine.Read({"pikotto", "--help"});
    const QString help = commandLine.HelpText();
    // PIKOTTO_AUDIO= is sought with its equals sign, since the bare name would also be found
    // inside PIKOTTO_AUDIO_MODULE.
    for (const char* shown : {"-h, --help", "-v, --version", "PIKOTTO_SEED", "PIKOTTO_TIME_SCALE",
                              "PIKOTTO_AUDIO=", "PIKOTTO_AUDIO_MODULE", "PIKOTTO_SOUNDFONT"})
        EXPECT_TRUE(help.contains(shown)) << shown;
    // One dash is enough to catch both spellings, as "--style" contains "-style".
    for (const char* hidden : {"-session", "-platform", "-style", "-reverse"})
        EXPECT_FALSE(help.contains(hidden)) << hidden;
}
