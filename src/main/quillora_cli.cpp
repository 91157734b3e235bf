// quillora-cli: the command-line companion for support staff and scripts.
#include "cli_commands.h"
#include "cli_options.h"
#include "session/app_identity.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // The application's name, not the program's: the default data folder is named after it.
    quillora::setApplicationIdentity();
    const quillora::cli::CliParse parsed = quillora::cli::parseCliOptions(QCoreApplication::arguments());
    if (!parsed.options) {
        std::fputs(parsed.message.toLocal8Bit().constData(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    return quillora::cli::runCommand(*parsed.options);
}
