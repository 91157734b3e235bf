/*
 * Turns the argument list into either complete options or a text to print with an exit code. It
 * reads the options first, answers help and version, then checks the command and its number of
 * arguments, and last settles the data folder and the server address. The function neither prints
 * nor exits: whoever calls it does so from the result. The first problem met ends the parsing.
 */
#include "cli_options.h"

#include "api/server_url.h"
#include "session/app_identity.h"
#include "session/launch_options.h"

#include <QCommandLineParser>
#include <QDir>

#include <stdexcept>

namespace quillora::cli {
namespace {

// Added after Qt's own help text and read as Latin-1, so it must stay plain ASCII: an accented
// letter saved as UTF-8 would come out as two wrong characters. The commands are listed by hand
// here and again in the positional argument's description, so a new one has to be added to both.
const char* const kUsageDetails = R"(
Commands:
  profiles              the profiles of the data folder, the active one marked with *
  open [PROFILE_ID]     open the profile as the application does (database, first content,
                        enrolment migration) and print what it holds
  sync [PROFILE_ID]     run one synchronisation with the server and print what each step did
  pending [PROFILE_ID]  the records not yet accepted by the server
  log                   the end of the support log (also while the application runs)
  backup [PROFILE_ID]   back the profile's database up now (backups/ in the data folder)
  backups [PROFILE_ID]  the profile's backups, newest first: name, date, size
  restore PROFILE_ID BACKUP
                        replace the profile's database by one of its backups (the current
                        state is backed up first)
  export PROFILE_ID FILE
                        write the profile to FILE (a .quillora file), to carry it to another
                        computer
  import FILE           add the profile of FILE to this data folder, or merge it into the same
                        learner's profile

Without PROFILE_ID the active profile is used, else the first one, as the application does.
Exit codes: 0 success, 1 failure (the error is printed), 2 bad arguments.
)";

// Names match exactly and with case, so "Sync" is unknown. A new command needs a line here, a case
// in the dispatcher and, unless it takes one optional profile id, a case in the argument check.
std::optional<Command> commandNamed(const QString& name)
{
    if (name == QLatin1String("profiles"))
        return Command::profiles;
    if (name == QLatin1String("open"))
        return Command::open;
    if (name == QLatin1String("sync"))
        return Command::sync;
    if (name == QLatin1String("pending"))
        return Command::pending;
    if (name == QLatin1String("log"))
        return Command::log;
    if (name == QLatin1String("backup"))
        return Command::backup;
    if (name == QLatin1String("backups"))
        return Command::backups;
    if (name == QLatin1String("restore"))
        return Command::restore;
    if (name == QLatin1String("export"))
        return Command::exportProfile;
    if (name == QLatin1String("import"))
        return Command::importProfile;
    return std::nullopt;
}

// The command line wins over the environment, and the environment over the fallback. An empty
// value counts as not set, so a variable exported as an empty string still leads to the fallback.
QString firstSet(const QString& option, const char* environment, const QString& fallback)
{
    if (!option.isEmpty())
        return option;
    const QString fromEnvironment = qEnvironmentVariable(environment);
    return fromEnvironment.isEmpty() ? fallback : fromEnvironment;
}

// Carries no options, only the message and exit code 2, which the help text gives to bad
// arguments.
CliParse refuse(const QString& problem)
{
    return CliParse{std::nullopt, QStringLiteral("quillora-cli: %1\nTry quillora-cli --help.\n").arg(problem),
                    2};
}

} // namespace

CliParse parseCliOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Command-line companion of Quillora, for support staff and scripts."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption dataDir(QStringLiteral("data-dir"), dataDirHelp(), QStringLiteral("DIR"));
    const QCommandLineOption server(
        QStringLiteral("server"),
        QStringLiteral("The server's base address (default: QUILLORA_SERVER_URL, "
                       "else the built-in one). https, or http on this computer."),
        QStringLiteral("URL"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(dataDir);
    parser.addOption(server);
    parser.addPositionalArgument(
        QStringLiteral("command"),
        QStringLiteral("profiles, open, sync, pending, log, backup, backups, restore, export or import."));
    parser.addPositionalArgument(QStringLiteral("ARGUMENTS"),
                                 QStringLiteral("The profile, then the backup or the file, as the command needs."),
                                 QStringLiteral("[PROFILE_ID] [BACKUP|FILE]"));

    // Unlike process(), parse() returns false on an unknown option instead of ending the program.
    // Qt skips the first element of the list as the program's name.
    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    // Answered before the command is looked at, so that --help works alone or beside a wrong
    // command. Help wins when both help and version are given.
    if (parser.isSet(help))
        return CliParse{std::nullopt, parser.helpText() + QString::fromLatin1(kUsageDetails), 0};
    if (parser.isSet(version))
        return CliParse{std::nullopt, versionLine(QStringLiteral("quillora-cli")) + QLatin1Char('\n'), 0};

    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return refuse(QStringLiteral("a command is needed."));
    const std::optional<Command> command = commandNamed(positional[0]);
    if (!command)
        return refuse(QStringLiteral("unknown command \"%1\".").arg(positional[0]));
    CliOptions options;
    options.command = *command;
    // The counts include the command itself: restore and export need exactly 3 words, import
    // exactly 2, profiles and log just 1.
    switch (*command) {
    case Command::profiles:
    case Command::log:
        if (positional.size() > 1)
            return refuse(QStringLiteral("too many arguments for \"%1\".").arg(positional[0]));
        break;
    case Command::restore:
    case Command::exportProfile:
        if (positional.size() != 3)
            return refuse(QStringLiteral("\"%1\" needs a profile id and a %2.")
                              .arg(positional[0], *command == Command::restore ? QStringLiteral("backup name")
                                                                                : QStringLiteral("file")));
        options.profileId = positional[1];
        options.argument = positional[2];
        break;
    case Command::importProfile:
        if (positional.size() != 2)
            return refuse(QStringLiteral("\"import\" needs a file."));
        options.argument = positional[1];
        break;
    // Open, sync, pending, backup and backups take one optional profile id. When it is left out,
    // the id stays empty and the choice is made later from the registry.
    default:
        if (positional.size() > 2)
            return refuse(QStringLiteral("too many arguments for \"%1\".").arg(positional[0]));
        if (positional.size() == 2)
            options.profileId = positional[1];
        break;
    }
    // Must come before the lookup below, which would take an empty folder for an unset option and
    // quietly use another one.
    if (parser.isSet(dataDir) && parser.value(dataDir).isEmpty())
        return refuse(QStringLiteral("--data-dir needs a folder."));
    // Made absolute at once, so a relative folder is resolved against the directory the tool was
    // started in.
    options.dataDir = QDir(firstSet(parser.value(dataDir), "QUILLORA_DATA_DIR", defaultDataDir())).absolutePath();
    // The quoted name is the environment variable; the bare one is a macro holding the address set
    // at build time.
    const QString serverText =
        firstSet(parser.value(server), "QUILLORA_SERVER_URL", QStringLiteral(QUILLORA_SERVER_URL));
    try {
        // Checked for every command, even those that never contact the server: a malformed address
        // in the environment also stops "profiles", with exit code 2.
        options.serverUrl = checkedBaseUrl(serverText);
    } catch (const std::invalid_argument& e) {
        return refuse(QString::fromStdString(e.what()));
    }
    return CliParse{options, {}, 0};
}

} // namespace quillora::cli
