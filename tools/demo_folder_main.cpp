// Writes a demo data folder: quillora_demo_folder DIR [--active]
// With --active the first profile (a learner holding the seed programme) opens at start.

#include "demo_data.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DIR [--active]\n", argv[0]);
        return 2;
    }
    quillora::demo::DemoFolderOptions options;
    options.firstProfileActive = argc > 2 && std::strcmp(argv[2], "--active") == 0;
    quillora::demo::buildDemoFolder(argv[1], options);
    return 0;
}
