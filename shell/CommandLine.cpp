/*
 * Sorts the program's arguments into one of four requests and answers those that need no window.
 * The constructor teaches the parser its options, Read classifies the arguments and keeps the
 * result with any error text, and Answer prints from that state and gives the exit status. Read
 * must come first: until then the request is Start, for which Answer prints nothing and returns 0.
 */
#include "CommandLine.h"

#include <cstdio>

namespace {
// The options QGuiApplication, its X11 platform and QApplication take for themselves.
const char* const kQtValueOptions[] = {
    "platform",      "platformpluginpath",
    "platformtheme", "plugin",
    "qmljsdebugger", "qwindowgeometry",
    "qwindowicon",   "qwindowtitle",
    "session",       "display",
    "geometry",      "icon",
    "title",         "name",
    "style",         "stylesheet",
};
// These stand alone: in "-reverse x" the x is left over as a positional argument, which Read
// rejects.
const char* const kQtFlagOptions[] = {"reverse", "widgetcount"};

// The environment the program reads, as the help and the manual page list it.
const char* const kEnvironment = R"(
Environment:
  PIKOTTO_SEED=<n>             fixes every shuffle, so that a deal can be played again
  PIKOTTO_TIME_SCALE=<f>       a factor for every pause and animation (0.01: a hundred times faster)
  PIKOTTO_AUDIO=null|device    null plays nothing; device plays even on Qt's offscreen platform
  PIKOTTO_AUDIO_MODULE=<file>  the audio module to load in place of the installed one
  PIKOTTO_SOUNDFONT=<file>     the General MIDI SoundFont for the music, in place of the system's
)";

void AddHidden(QCommandLineParser& parser, const char* name, bool takesValue)
{
    QCommandLineOption option(QString::fromLatin1(name));
    // The value name is what makes the parser take the next word as the option's value, so that
    // "-title Cards" leaves nothing over.
    if (takesValue) option.setValueName(QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
}
} // namespace

CommandLine::CommandLine()
    : help_({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help and ends.")),
      version_({QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Shows the version and ends."))
{
    // Qt's own options are single-dash words.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser_.setApplicationDescription(QStringLiteral("Eight card games for one player, in Japanese."));
    parser_.addOption(help_);
    parser_.addOption(version_);
    for (const char* name : kQtValueOptions) AddHidden(parser_, name, true);
    for (const char* name : kQtFlagOptions) AddHidden(parser_, name, false);
}

CommandLine::Request CommandLine::Read(const QStringList& arguments)
{
    // Read may be called again, and an old error would otherwise turn good arguments into
    // Request::Error.
    error_.clear();
    // parse only reports a failure, where process would print and end the program by itself.
    if (!parser_.parse(arguments))
        error_ = parser_.errorText();
    else if (!parser_.positionalArguments().isEmpty())
        error_ = QStringLiteral("Unexpected argument '%1'.").arg(parser_.positionalArguments().constFirst());
    // An error wins over help, and help over version: "--help x" is an error, "--help --version"
    // shows the help.
    if (!error_.isEmpty())
        request_ = Request::Error;
    else if (parser_.isSet(help_))
        request_ = Request::Help;
    else if (parser_.isSet(version_))
        request_ = Request::Version;
    else
        request_ = Request::Start;
    return request_;
}

int CommandLine::Answer() const
{
    // Written with fprintf, which the hardened build checks (__fprintf_chk).
    const auto write = [](std::FILE* stream, const QString& text) { std::fprintf(stream, "%s", qPrintable(text)); };
    switch (request_) {
    case Request::Start: return 0;
    case Request::Help: write(stdout, HelpText()); return 0;
    case Request::Version: write(stdout, VersionText()); return 0;
    case Request::Error: write(stderr, ErrorText()); return 2;
    }
    return 0;
}

QString CommandLine::HelpText() const { return parser_.helpText() + QString::fromLatin1(kEnvironment); }

QString CommandLine::VersionText() const { return QStringLiteral("pikotto " PIKOTTO_VERSION "\n"); }

// For the argument x this reads: pikotto: Unexpected argument 'x'. Try 'pikotto --help'.
QString CommandLine::ErrorText() const { return QStringLiteral("pikotto: %1 Try 'pikotto --help'.\n").arg(error_); }
