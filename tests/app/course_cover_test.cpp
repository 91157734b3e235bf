// The course picture: which sources it draws, what its placeholder says, and a web cover still
// shown offline once seen.

#include "app/course_cover.h"
#include "app/image_network_factory.h"
#include "logic/data_uri.h"
#include "support/loopback_server.h"
#include "support/temp_dir.h"
#include "support/state_wait.h"

#include <QBuffer>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using quillora::testing::kStateWaitMs;

namespace quillora {
namespace {

using Shown = CourseCover::Shown;

// Encodes in memory, so the tests need no picture file; 8 by 4 is small enough to be decoded
// without scaling.
QByteArray pngBytes()
{
    QImage image(8, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Each n gives another rectangle width, hence a distinct URI and a distinct cache key. arg() fills
// only the lowest-numbered marker, so %1 is replaced while the %3C and %3E escapes, which also
// look like markers, stay intact.
QString svgUri(int n)
{
    return QStringLiteral("data:image/svg+xml;charset=utf-8,%3Csvg xmlns='http://www.w3.org/2000/svg' "
                          "viewBox='0 0 16 9'%3E%3Crect width='%1' height='9'/%3E%3C/svg%3E")
        .arg(n);
}

// Reads the result without running the event loop, which works for inline and refused sources
// because they settle inside setSource(). A web source would still be loading here.
Shown shownFor(const QString& source)
{
    CourseCover cover;
    cover.setSource(source);
    return cover.shown();
}

TEST(CourseCover, ThePlaceholderShowsTheInitialAndTheModuleNumber)
{
    struct Case {
        const char* title;
        const char* initial;
        const char* mark;
    };
    for (const Case& c : {Case{"Module 3 : Sécurité", "M", "3"}, Case{"module  12 – Données", "M", "12"},
                          Case{"Introduction", "I", "I"}, Case{"", "?", "?"}, Case{"   ", "?", "?"},
                          Case{"  écrire", "É", "É"}, Case{"Modules 4", "M", "M"}, Case{"Module", "M", "M"},
                          Case{"Module\u00a03", "M", "3"}, Case{"Module\u202f7 : Cloud", "M", "7"},
                          Case{"Module\u20035", "M", "5"}}) {
        const QString title = QString::fromUtf8(c.title);
        EXPECT_EQ(coverInitial(title), QString::fromUtf8(c.initial)) << c.title;
        EXPECT_EQ(coverMark(title), QString::fromUtf8(c.mark)) << c.title;
    }
}

TEST(CourseCover, DrawsInlinePicturesAndShowsThePlaceholderForEverythingElse)
{
    // The caches outlive a single cover and are shared between tests; without clearing them the
    // count at the end would include earlier pictures.
    svgCache().clear();
    imageBytesCache().clear();
    const QString png = QString::fromLatin1(pngBytes().toBase64());
    const QString svgBase64 = QString::fromLatin1(
        QByteArray("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 4 4'><rect width='4' height='4'/></svg>")
            .toBase64());
    struct Case {
        QString source;
        Shown shown;
    };
    // The refused sources cover a broken payload, PNG data not declared as base64, malformed SVG,
    // local paths, application resources and a scheme that merely begins like http.
    for (const Case& c : {Case{svgUri(1), Shown::Picture},
                          Case{QStringLiteral("data:image/svg+xml;base64,") + svgBase64, Shown::Picture},
                          Case{QStringLiteral("data:image/png;base64,") + png, Shown::Picture},
                          Case{QStringLiteral("data:image/png;base64,@@not base64@@"), Shown::Placeholder},
                          Case{QStringLiteral("data:image/png,") + png, Shown::Placeholder},
                          Case{QStringLiteral("data:image/svg+xml,%3Cnot-svg"), Shown::Placeholder},
                          Case{QStringLiteral("/etc/passwd"), Shown::Placeholder},
                          Case{QStringLiteral("file:///etc/hostname"), Shown::Placeholder},
                          Case{QStringLiteral("qrc:/assets/logo/app_logo.svg"), Shown::Placeholder},
                          Case{QStringLiteral("httpx://example.org/a.png"), Shown::Placeholder},
                          Case{QString(), Shown::Placeholder}})
        EXPECT_EQ(shownFor(c.source), c.shown) << c.source.left(60).toStdString();
    // A payload that does not decode is never remembered.
    EXPECT_EQ(imageBytesCache().size(), 1u);
}

TEST(CourseCover, APictureLargerThanAnyCoverIsDecodedAtTheLargestCoverSide)
{
    struct Case {
        QSize natural;
        QSize decoded;
    };
    // The longer side is capped at 2048 and the ratio kept: 4096 by 1024 is halved to 2048 by 512.
    // A side of exactly 2048 is left alone, and a small picture is not enlarged.
    for (const Case& c : {Case{{4096, 1024}, {2048, 512}}, Case{{1024, 4096}, {512, 2048}},
                          Case{{2048, 16}, {2048, 16}}, Case{{8, 4}, {8, 4}}}) {
        QImage image(c.natural, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, "PNG"));
        EXPECT_EQ(decodeCoverPicture(bytes).size(), c.decoded) << c.natural.width() << "x" << c.natural.height();
    }
    // Bytes that are no picture give a null image instead of an error.
    EXPECT_TRUE(decodeCoverPicture("GIF89a, not quite").isNull());
}

TEST(CourseCover, The33rdDistinctSvgPushesTheFirstOutOfTheCache)
{
    // Starting empty matters, since a leftover entry would make the eviction come before the 33rd
    // picture.
    svgCache().clear();
    for (int n = 1; n <= 32; ++n)
        ASSERT_EQ(shownFor(svgUri(n)), Shown::Picture);
    EXPECT_NE(svgCache().find(svgUri(1).toStdString()), nullptr);
    // Showing one again is no insertion: the order stays.
    ASSERT_EQ(shownFor(svgUri(1)), Shown::Picture);
    // The cache holds 32 and drops the oldest insertion. Had showing number 1 again moved it to
    // the back, number 2 would go here instead.
    ASSERT_EQ(shownFor(svgUri(33)), Shown::Picture);
    EXPECT_EQ(svgCache().find(svgUri(1).toStdString()), nullptr);
    EXPECT_NE(svgCache().find(svgUri(2).toStdString()), nullptr);
    // Shown again, the first is decoded anew.
    ASSERT_EQ(shownFor(svgUri(1)), Shown::Picture);
    EXPECT_NE(svgCache().find(svgUri(1).toStdString()), nullptr);
    // Number 1 came back as a new insertion, so number 2, by then the oldest, made room for it.
    EXPECT_EQ(svgCache().find(svgUri(2).toStdString()), nullptr);
}

class WebCover : public ::testing::Test {
protected:
    WebCover() : factory(QString::fromStdString((dir.path() / "image-cache").string()))
    {
        engine.setNetworkAccessManagerFactory(&factory);
        engine.addImportPath(QStringLiteral("qrc:/"));
    }

    // The cover is created by this engine's QML so that its requests go through the fixture's
    // network factory. The caller owns it, and gets null if the component cannot be created.
    std::unique_ptr<CourseCover> show(const QString& source)
    {
        QQmlComponent component(&engine);
        component.setData("import Quillora.App\nCourseCover { width: 160; height: 90 }", QUrl());
        std::unique_ptr<CourseCover> cover(qobject_cast<CourseCover*>(component.create()));
        if (cover)
            cover->setSource(source);
        return cover;
    }

    // Members are destroyed in reverse order: the engine first, then the factory it uses but does
    // not own, then the folder holding the disk cache.
    testing::TempDir dir;
    ImageNetworkFactory factory;
    QQmlEngine engine;
};

TEST_F(WebCover, LoadsThroughTheNetworkAndStillShowsOfflineOnceSeen)
{
    // Declared outside the block because the same address, port included, is requested again after
    // the server has stopped.
    QString url;
    {
        test::LoopbackServer server;
        test::Reply reply = test::Reply::bytes(pngBytes().toStdString(), "image/png");
        // Lets the stored copy be used for a minute without asking the server again, which the
        // offline half relies on.
        reply.headers.push_back({"Cache-Control", "max-age=60"});
        server.on("GET", "/cover.png", reply);
        server.on("GET", "/broken.png", test::Reply::withStatus(500));
        url = server.url() + QStringLiteral("/cover.png");

        auto cover = show(url);
        ASSERT_NE(cover, nullptr);
        // No events have been processed yet, so the reply cannot have arrived.
        EXPECT_EQ(cover->shown(), Shown::Loading);
        EXPECT_TRUE(QTest::qWaitFor([&] { return cover->shown() != Shown::Loading; }, kStateWaitMs));
        EXPECT_EQ(cover->shown(), Shown::Picture);

        auto broken = show(server.url() + QStringLiteral("/broken.png"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return broken->shown() != Shown::Loading; }, kStateWaitMs));
        // An HTTP error ends the loading state too, so the cover does not wait for ever.
        EXPECT_EQ(broken->shown(), Shown::Placeholder);
    }
    // The server is gone: the copy on disk answers.
    auto offline = show(url);
    EXPECT_TRUE(QTest::qWaitFor([&] { return offline->shown() != Shown::Loading; }, kStateWaitMs));
    EXPECT_EQ(offline->shown(), Shown::Picture);
}

} // namespace
} // namespace quillora
