/*
 * Saves certificates as PDF files and checks where they land, which URL the opener receives, which
 * names are refused and what an interrupted save leaves on disk. savePdf gets a bare name and no
 * folder, so the fixture sets TMPDIR before each test body and puts it back afterwards.
 */
#include "sync/certificate_file.h"

#include "recording_opener.h"
#include "support/power_cut_files.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace quillora;
using namespace quillora::test;

namespace {

// Points the system's temporary folder at a folder of the test's own.
class CertificateFileTest : public ::testing::Test {
protected:
    // tmp is declared before saved_, so its folder is made while TMPDIR still has its outer value.
    CertificateFileTest() : saved_(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QByteArray::fromStdString(tmp.path().string()));
    }
    ~CertificateFileTest() override
    {
        // A null array means the variable was not set; one set to an empty string is empty but not
        // null, and is written back.
        if (saved_.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", saved_);
    }

    quillora::testing::TempDir tmp;
    RecordingOpener opener;

private:
    QByteArray saved_;
};

std::string read(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<missing>");
}

} // namespace

TEST_F(CertificateFileTest, SavesInTheTemporaryFolderUnderTheQuizNameAndOpensIt)
{
    const std::string name = certificateFileName("quiz-7");
    EXPECT_EQ(name, "certificat_quiz-7.pdf");
    const std::string first = savePdf("%PDF first", name, opener);
    EXPECT_EQ(QDir(QString::fromStdString(first)).canonicalPath(),
              QDir(QString::fromStdString((tmp.path() / name).string())).canonicalPath());
    const std::string second = savePdf("%PDF second", name, opener);
    EXPECT_EQ(second, first);
    EXPECT_EQ(read(first), "%PDF second");
    ASSERT_EQ(opener.opened.size(), 2u);
    EXPECT_EQ(opener.opened[1], QUrl::fromLocalFile(QString::fromStdString(first)));
}

TEST_F(CertificateFileTest, ANameThatLeavesTheFolderIsRefused)
{
    for (const char* quizId : {"../../etc/x", "a/b", ""}) {
        // The empty id stands for an empty file name, which goes to savePdf directly.
        const std::string name = std::string(quizId).empty() ? "" : certificateFileName(quizId);
        EXPECT_THROW(savePdf("%PDF", name, opener), std::invalid_argument) << quizId;
    }
    EXPECT_TRUE(opener.opened.empty());
}

// A power cut at any moment of saving leaves the previous certificate or the new one, whole.
TEST_F(CertificateFileTest, APowerCutLeavesTheOldCertificateOrTheNewOneWhole)
{
    const std::string name = certificateFileName("quiz-7");
    quillora::testing::PowerCutFigures figures;
    // The two saves differ in length and fill, 6009 bytes with 1s against 3009 with 2s, so a
    // mixture or a leftover tail matches neither.
    quillora::testing::cutAtEveryStep(tmp.path(), tmp.path() / name,
                                      {{"first", [&] { savePdf(QByteArray("%PDF-1.4 ") + QByteArray(6000, '1'), name, opener); }},
                                       {"again", [&] { savePdf(QByteArray("%PDF-1.4 ") + QByteArray(3000, '2'), name, opener); }}},
                                      figures);
    EXPECT_GT(figures.cutPoints, 10u);
}
