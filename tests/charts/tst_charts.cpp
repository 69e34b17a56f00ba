/*
 * Qt Test cases that drive the main window Form1 through a fresh TestApp per test and check the
 * three chart windows it opens: frmAircon, frmFan1 and frmFan2. Each test sets main-window fields
 * by object name and picks a mode. It then either clicks cmdCal or calls a diagram operation
 * directly, and finds the chart through loadedWindow or loadedWindows. The checks read line
 * colours and twip endpoints from ChartCanvas, field texts, marker positions, scroll-bar values,
 * the values TestApp's fanValues holds, and grabbed pixels. Tests that reopen a chart close it
 * first with exitWindow, so the next opening builds a new window instead of raising the old one.
 */
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "TestApp.h"
#include "calc/ChartGeometry.h"
#include "charts/ChartCanvas.h"
#include "charts/frmAircon.h"
#include "charts/frmFan1.h"
#include "charts/frmFan2.h"

namespace {

// These are compared with ==, so line and pixel colours must match these components exactly; the
// green is (0, 128, 0), not full green.
const QColor kBlack(0, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kGrey(192, 192, 192);

// Sets main-window fields from "name=value" pairs.
void edit(Form1* form, const QStringList& edits) {
    // The name is everything before the first '=' and the value everything after it, so a value
    // may itself contain '=' and "txtT2=" sets an empty text. An unknown name stops the whole test
    // run through qFatal instead of failing a single test.
    for (const QString& e : edits) {
        const qsizetype eq = e.indexOf('=');
        auto* field = form->findChild<QLineEdit*>(e.left(eq));
        if (!field) qFatal("no field %s", qPrintable(e.left(eq)));
        field->setText(e.mid(eq + 1));
    }
}

// Any mode other than "Fan1" or "Fan2", "Aircon" included, selects the aircon option.
QAbstractButton* modeButton(Form1* form, const QString& mode) {
    if (mode == "Fan1") return form->OptBoxFan1;
    if (mode == "Fan2") return form->OptBoxFan2;
    return form->OptBoxAircon;
}

// Object names of every loaded window except the main form, in loadedWindows order, so an empty
// list means no chart is open.
QStringList chartWindows(TestApp& t) {
    QStringList names;
    for (QWidget* w : t.app->loadedWindows()) {
        if (w != t.form()) names.append(w->objectName());
    }
    return names;
}

// The colours of the named lines, for comparing whole families at once.
QMap<QString, QColor> colours(const ChartCanvas* canvas, int first, int last) {
    // Lines the canvas lacks are skipped, so the map's size tells how many of
    // Line<first>..Line<last> exist, e.g. 8 for 27 to 34.
    QMap<QString, QColor> map;
    for (int n = first; n <= last; ++n) {
        const QString name = QStringLiteral("Line%1").arg(n);
        if (const ChartLine* l = canvas->line(name)) map.insert(name, l->color());
    }
    return map;
}

// Builds the expected map for a comparison: the same keys as map, each with colour unless except
// names it. Keys of except that map lacks are dropped. Example: map {Line24, Line25}, colour
// black, except {Line24: blue} gives {Line24: blue, Line25: black}.
QMap<QString, QColor> allOf(const QMap<QString, QColor>& map, const QColor& colour,
                            const QMap<QString, QColor>& except = {}) {
    QMap<QString, QColor> expected;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        expected.insert(it.key(), except.value(it.key(), colour));
    return expected;
}

// Whether a pixel of that colour lies within `radius` pixels of (x, y).
bool colourNear(const QImage& image, int x, int y, const QColor& colour, int radius = 1) {
    // Scans the (2·radius + 1)-pixel square around (x, y). Radius 1 is a 3×3 block that allows one
    // pixel of rounding, and radius 0 tests the single pixel; valid() skips points outside the
    // image.
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            if (image.valid(x + dx, y + dy) && image.pixelColor(x + dx, y + dy) == colour)
                return true;
        }
    }
    return false;
}

int countSegments(const ChartCanvas* canvas, const QColor& colour) {
    int n = 0;
    // Exact colour match, so a segment in a near colour is not counted.
    for (const ChartSegment& s : canvas->segments()) n += s.color == colour ? 1 : 0;
    return n;
}

bool hasSegment(const ChartCanvas* canvas, QLineF ends, const QColor& colour) {
    for (const ChartSegment& s : canvas->segments()) {
        // Each endpoint must lie within 0.01 twips of the wanted one, in the given order, so a
        // segment stored from its other end does not match.
        if (s.color == colour && std::fabs(s.ends.x1() - ends.x1()) < 0.01 &&
            std::fabs(s.ends.y1() - ends.y1()) < 0.01 &&
            std::fabs(s.ends.x2() - ends.x2()) < 0.01 &&
            std::fabs(s.ends.y2() - ends.y2()) < 0.01) {
            return true;
        }
    }
    return false;
}

// What a chart window shows, line by line: every stroke of its canvas, every
// field's text and where each marker stands.
QStringList snapshot(QWidget* window) {
    QStringList lines;
    // QStringList equality is order-sensitive, so two snapshots match only if both windows list
    // their canvases, strokes, fields and markers in the same order.
    for (const ChartCanvas* canvas : window->findChildren<const ChartCanvas*>()) {
        for (const ChartSegment& s : canvas->strokes()) {
            lines << QStringLiteral("stroke %1,%2 %3,%4 %5 %6")
                         .arg(s.ends.x1())
                         .arg(s.ends.y1())
                         .arg(s.ends.x2())
                         .arg(s.ends.y2())
                         .arg(s.color.name())
                         .arg(s.width);
        }
    }
    for (const QLineEdit* field : window->findChildren<const QLineEdit*>())
        lines << field->objectName() + "=" + field->text() + (field->isHidden() ? " hidden" : "");
    for (const ChartMarker* marker : window->findChildren<const ChartMarker*>()) {
        lines << QStringLiteral("%1 at %2,%3%4")
                     .arg(marker->objectName())
                     .arg(marker->position().x())
                     .arg(marker->position().y())
                     .arg(marker->isHidden() ? " hidden" : "");
    }
    return lines;
}

void exitWindow(QWidget* window) {
    // The window is closed through its own cmdExit button, the path a user takes.
    auto* exit = window->findChild<QPushButton*>(QStringLiteral("cmdExit"));
    QVERIFY(exit);
    exit->click();
    // Running deferred deletes here lets callers check at once, through a QPointer, that the
    // window is gone.
    processDeferredDeletes();
}

}  // namespace

// Each private slot is one test case; a slot ending in _data supplies the rows QTest feeds to the
// slot of the same name without that suffix.
class TestCharts : public QObject {
    Q_OBJECT
private slots:
    void calculationOpensChartOfMode_data();
    void calculationOpensChartOfMode();

    void airconDiagram_data();
    void airconDiagram();
    void airconPaintsInTwips();
    void airconOpenWindowIsOnlyRaised();

    void fan1Defaults();
    void fan1ShowsParsedHeatAndCopiedArea();
    void fan1RedrawLaysNewConstructionOverOld();
    void fan1ExitStartsAfresh();
    void fan1ZeroDeltaT();
    void fan1HugeInputs();
    void fan1FarLineKeepsDirection();

    void fan2Defaults();
    void fan2BandLinesAccumulate();
    void fan2WithoutBand();
    void fan2AreaOutsideBands();
    void fan2ScrollBarsPinned_data();
    void fan2ScrollBarsPinned();
    void fan2ScrollBarsAreIndicators();
    void fan2HugeInputs();

    void closingMainWindowUnloadsCharts();
    void preparedWindowOpensAsAFreshOne_data();
    void preparedWindowOpensAsAFreshOne();
};

// Whether a chart opens depends on the difference. Aircon difference 5 opens nothing while 10
// opens frmAircon; fan1 opens at its defaults and at −10 but not at 5; fan2 opens at its defaults
// but not at 9.
void TestCharts::calculationOpensChartOfMode_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("window");  // empty: none opens
    QTest::newRow("aircon difference 5") << "Aircon" << QStringList{} << "";
    QTest::newRow("aircon difference 10") << "Aircon" << QStringList{"txtT2=30"} << "frmAircon";
    QTest::newRow("fan1 defaults") << "Fan1" << QStringList{} << "frmFan1";
    QTest::newRow("fan1 difference 5") << "Fan1" << QStringList{"txtT2=45"} << "";
    QTest::newRow("fan1 difference -10") << "Fan1" << QStringList{"txtT2=30"} << "frmFan1";
    QTest::newRow("fan2 defaults") << "Fan2" << QStringList{} << "frmFan2";
    QTest::newRow("fan2 difference 9") << "Fan2" << QStringList{"txtT2=49"} << "";
}

void TestCharts::calculationOpensChartOfMode() {
    QFETCH(QString, mode);
    QFETCH(QStringList, edits);
    QFETCH(QString, window);
    // A new TestApp per row means no chart from an earlier row can be raised instead of opened.
    TestApp t;
    Form1* form = t.start();
    modeButton(form, mode)->click();
    edit(form, edits);
    form->cmdCal->click();
    // The list must be exactly the expected window, so a second chart or the wrong one fails the
    // row.
    QCOMPARE(chartWindows(t), window.isEmpty() ? QStringList{} : QStringList{window});
    if (window.isEmpty()) return;
    QWidget* chart = t.app->loadedWindows().last();
    // The chart is shown non-modal and the main window stays visible and enabled, so both can be
    // used at once.
    QVERIFY(chart->isVisible());
    QCOMPARE(chart->windowModality(), Qt::NonModal);
    QVERIFY(form->isVisible() && form->isEnabled());
}

void TestCharts::airconDiagram_data() {
    QTest::addColumn<QString>("t1");
    QTest::addColumn<QString>("t2");
    QTest::addColumn<QString>("blue");  // empty: no line
    QTest::addColumn<QString>("lineValue");
    QTest::addColumn<QString>("capacity");
    // markerX is Line51's x in twips and grows 144 twips per degree of T1. 40 gives 3720, 60 gives
    // 3720 + 20 × 144 = 6600, and "abc", read as 0, gives 3720 − 40 × 144 = −2040. In every row,
    // capacity is the line value times 80, e.g. 15.2 × 80 = 1216.
    QTest::addColumn<int>("markerX");
    QTest::newRow("defaults") << "40"
                              << "35"
                              << "Line31"
                              << "15.2"
                              << "1216" << 3720;
    // The 20 and 19.9 rows straddle the boundary between Line28 and Line27. The 54.9 and 55 rows
    // show that 55 lies past the last line, which leaves all eight lines black and capacity 0.
    QTest::newRow("set 20") << "40"
                            << "20"
                            << "Line28"
                            << "11.8"
                            << "944" << 3720;
    QTest::newRow("set 19.9") << "40"
                              << "19.9"
                              << "Line27"
                              << "11.8"
                              << "944" << 3720;
    QTest::newRow("set 54.9") << "40"
                              << "54.9"
                              << "Line34"
                              << "19"
                              << "1520" << 3720;
    QTest::newRow("set 55") << "40"
                            << "55"
                            << ""
                            << ""
                            << "0" << 3720;
    QTest::newRow("outside 60, set 45") << "60"
                                        << "45"
                                        << "Line33"
                                        << "14"
                                        << "1120" << 6600;
    QTest::newRow("outside 22.5") << "22.5"
                                  << "35"
                                  << "Line31"
                                  << "18.7"
                                  << "1496" << 1200;
    QTest::newRow("texts without numbers") << "abc"
                                           << ""
                                           << "Line27"
                                           << "19.8"
                                           << "1584" << -2040;
    // 1E+300 carries through to huge line values, while the marker is expected exactly at
    // kChartFarAway rather than at the computed x.
    QTest::newRow("outside 1E+300") << "1E+300"
                                    << "35"
                                    << "Line31"
                                    << "-2E+299"
                                    << "-1.6E+301" << kChartFarAway;
}

void TestCharts::airconDiagram() {
    QFETCH(QString, t1);
    QFETCH(QString, t2);
    QFETCH(QString, blue);
    QFETCH(QString, lineValue);
    QFETCH(QString, capacity);
    QFETCH(int, markerX);
    TestApp t;
    Form1* form = t.start();
    edit(form, {"txtT1=" + t1, "txtT2=" + t2, "txtSS=7.25"});
    // cmdCal opens no chart at a difference of 5 (see calculationOpensChartOfMode), so the
    // defaults row needs the diagram operation called directly.
    form->cmdAirconDiagram();
    auto* w = t.app->loadedWindow<frmAircon>();
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Cabinet Aircon - 내부 발열량 Diagram"));
    const QMap<QString, QColor> lines = colours(w->SSPanel1, 27, 34);
    QCOMPARE(lines.size(), 8);
    QMap<QString, QColor> highlighted;
    if (!blue.isEmpty()) highlighted.insert(blue, kBlue);
    // Exactly one line may be blue, or none when blue is empty; every other line of the eight must
    // be black.
    QCOMPARE(lines, allOf(lines, kBlack, highlighted));
    QCOMPARE(w->txtyy2->text(), lineValue);
    QCOMPARE(w->txtWW->text(), capacity);
    // The area typed in the main window is copied unchanged.
    QCOMPARE(w->txtSS->text(), QStringLiteral("7.25"));
    const ChartLine* marker = w->SSPanel1->line(QStringLiteral("Line51"));
    QCOMPARE(marker->color(), kGreen);
    QCOMPARE(marker->width(), 3);
    // The marker is a vertical line at markerX from y 6480 up to y 700 twips.
    QCOMPARE(marker->ends(), QLineF(markerX, 6480, markerX, 700));
    // No platform message may appear, even for text without numbers or for 1E+300.
    QVERIFY(t.platform.messages.isEmpty());
    QVERIFY(!w->grab().isNull());  // painting a marker a billion twips away
}

void TestCharts::airconPaintsInTwips() {
    TestApp t;
    Form1* form = t.start();
    edit(form, {"txtT2=30"});
    form->cmdCal->click();
    auto* w = t.app->loadedWindow<frmAircon>();
    QVERIFY(w);
    // Only the canvas is grabbed, so each pixel coordinate is the twip value divided by 15.
    const QImage image = w->SSPanel1->grab().toImage();
    // 15 twips to a pixel: the marker of 40 degrees at x = 3720 twips,
    // the blue line of 30 degrees a quarter of the way along at (2280, 3947.5),
    // the grid line of 1400 at y = 4320.
    QVERIFY(colourNear(image, 248, 200, kGreen));
    // 3947.5 / 15 = 263.2, so the blue line passes within a pixel of row 263.
    QVERIFY(colourNear(image, 152, 263, kBlue));
    QVERIFY(colourNear(image, 100, 288, kGrey, 0));
    // The radius-2 square spans rows 278 to 282 and must hold no grey, so the grid line sits at
    // row 288 and not a few rows off.
    QVERIFY(!colourNear(image, 100, 280, kGrey, 2));
}

void TestCharts::airconOpenWindowIsOnlyRaised() {
    TestApp t;
    Form1* form = t.start();
    edit(form, {"txtT2=30"});
    form->cmdCal->click();
    // QPointer lets the test see the window deleted after exitWindow.
    QPointer<frmAircon> first = t.app->loadedWindow<frmAircon>();
    QVERIFY(first);
    edit(form, {"txtT2=25", "txtT1=45"});
    form->cmdCal->click();
    // With the window open, a second cmdCal keeps the same window and leaves the drawing from the
    // first inputs: Line30 blue, txtyy2 14.2, and the marker at 3720 for T1 40.
    QCOMPARE(t.app->loadedWindow<frmAircon>(), first.data());
    QCOMPARE(first->SSPanel1->line("Line30")->color(), kBlue);
    QCOMPARE(first->SSPanel1->line("Line29")->color(), kBlack);
    QCOMPARE(first->txtyy2->text(), QStringLiteral("14.2"));
    QCOMPARE(first->SSPanel1->line("Line51")->p1().x(), 3720.0);

    exitWindow(first);
    QVERIFY(first.isNull());
    QVERIFY(!t.app->loadedWindow<frmAircon>());
    // With no window loaded, cmdCal builds one from the current inputs, T1 45 and T2 25.
    form->cmdCal->click();
    auto* second = t.app->loadedWindow<frmAircon>();
    QVERIFY(second);
    QCOMPARE(second->SSPanel1->line("Line30")->color(), kBlack);
    QCOMPARE(second->SSPanel1->line("Line29")->color(), kBlue);
    QCOMPARE(second->txtyy2->text(), QStringLiteral("12"));  // 21 - 45 / 5
    // The marker moves 144 twips per degree of T1: 3720 + 5 × 144 = 4440.
    QCOMPARE(second->SSPanel1->line("Line51")->p1().x(), 4440.0);
}

void TestCharts::fan1Defaults() {
    TestApp t;
    Form1* form = t.start();
    form->OptBoxFan1->click();
    form->cmdCal->click();
    auto* w = t.app->loadedWindow<frmFan1>();
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Cabinet FAN - 반내발열량(Diagram)"));
    // The fan values are held on the application object and checked there as well as in the
    // window.
    QCOMPARE(t.app->fanValues().FanHeatP, 500.0);
    QCOMPARE(t.app->fanValues().FanDeltaT, 15.0);
    QCOMPARE(w->txtPP->text(), QStringLiteral("500"));
    QCOMPARE(w->txtSS->text(), QStringLiteral("3.5469"));
    // X = P / ΔT − 5 × S = 500 / 15 − 5 × 3.5469 = 33.3333 − 17.7345 = 15.59883.
    QCOMPARE(w->txtXX->text(), QStringLiteral("15.5988333333333"));
    QVERIFY(std::fabs(w->ResultX() - 15.5988333333333) < 1e-12);
    QVERIFY(w->txtPP->isReadOnly() && w->txtSS->isReadOnly() && w->txtXX->isReadOnly());
    QCOMPARE(w->cmdcaldraw->text(), QStringLiteral("계산"));

    // Point A lies at (2520 − 0.72 × P, 4335 − 36 × P / ΔT) = (2160, 3135), and its label sits 200
    // twips left of and above it. LabelBB's x is 2520 + 36 × X = 2520 + 561.558.
    QCOMPARE(w->LabelAA->position(), QPointF(1960, 2935));
    QCOMPARE(w->LabelBB->position().y(), 2935.0);
    QVERIFY(std::fabs(w->LabelBB->position().x() - 3081.558) < 0.001);
    QCOMPARE(w->LabelAA->palette().color(QPalette::WindowText), kRed);

    const ChartCanvas* c = w->Picture1;
    QCOMPARE(countSegments(c, kBlack), 18);
    QCOMPARE(countSegments(c, kBlue), 2);
    QCOMPARE(countSegments(c, kGreen), 3);
    // O-A runs from the origin (2520, 4335) to A (2160, 3135).
    QVERIFY(hasSegment(c, QLineF(2520, 4335, 2160, 3135), kBlue));
    // This second blue segment rises one twip for each twip to the right and passes through the
    // green corner: at x = 3081.558 its y is 3696.558 − 561.558 = 3135.
    QVERIFY(hasSegment(c, QLineF(2520, 4335 - 638.442, 6120, 735 - 638.442), kBlue));
    // The green construction runs from A across to B's x and then down to the axis at y 4335.
    QVERIFY(hasSegment(c, QLineF(2160, 3135, 3081.558, 3135), kGreen));
    QVERIFY(hasSegment(c, QLineF(3081.558, 3135, 3081.558, 4335), kGreen));
    // The fixed drawing: grey grid and the two black axes.
    int grey = 0;
    int black = 0;
    // These counts come from lines(), while the counts above come from segments().
    for (const ChartLine* l : c->lines()) {
        grey += l->color() == kGrey ? 1 : 0;
        black += l->color() == kBlack ? 1 : 0;
    }
    QCOMPARE(grey, 11 + 15);
    QCOMPARE(black, 2);

    // Drawn through the window mapping, inside the 3-D border: O-A halfway at (2340, 3735).
    const QImage image = w->Picture1->grab().toImage();
    const QPoint origin = w->Picture1->originPixels();
    // (2340, 3735) / 15 = (156, 249) pixels, measured from originPixels rather than from the
    // widget's corner.
    QVERIFY(colourNear(image, origin.x() + 156, origin.y() + 249, kBlue));
}

void TestCharts::fan1ShowsParsedHeatAndCopiedArea() {
    TestApp t;
    Form1* form = t.start();
    form->OptBoxFan1->click();
    // Units after the numbers are allowed. The heat shows as the parsed 500, and the area keeps
    // its text, yet X equals the default result, so "3.5469 m2" was read as 3.5469.
    edit(form, {"txtPP=500 W", "txtSS=3.5469 m2"});
    form->cmdFan1Diagram_update();
    auto* w = t.app->loadedWindow<frmFan1>();
    QVERIFY(w);
    QCOMPARE(w->txtPP->text(), QStringLiteral("500"));
    QCOMPARE(w->txtSS->text(), QStringLiteral("3.5469 m2"));
    QCOMPARE(w->txtXX->text(), QStringLiteral("15.5988333333333"));
}

void TestCharts::fan1RedrawLaysNewConstructionOverOld() {
    TestApp t;
    Form1* form = t.start();
    form->OptBoxFan1->click();
    form->cmdCal->click();
    QPointer<frmFan1> w = t.app->loadedWindow<frmFan1>();
    QVERIFY(w);
    const QImage before = w->grab().toImage();
    // Redrawing with unchanged values must leave the window identical pixel for pixel.
    w->cmdcaldraw->click();
    QCOMPARE(w->grab().toImage(), before);
    QCOMPARE(w->txtXX->text(), QStringLiteral("15.5988333333333"));

    // A new difference in the main window only raises the open chart...
    edit(form, {"txtT2=65"});
    form->cmdCal->click();
    QCOMPARE(t.app->loadedWindow<frmFan1>(), w.data());
    // The new ΔT of 25 is stored on the application at once, while the open chart still shows the
    // drawing and result for ΔT 15.
    QCOMPARE(t.app->fanValues().FanDeltaT, 25.0);
    QCOMPARE(w->txtXX->text(), QStringLiteral("15.5988333333333"));
    QCOMPARE(w->grab().toImage(), before);

    // ...until "계산" draws with it, over the old construction.
    w->cmdcaldraw->click();
    QCOMPARE(w->txtXX->text(), QStringLiteral("2.2655"));  // 500 / 25 - 5 * 3.5469
    // The old O-A to (2160, 3135) stays. The new one ends at A = (2160, 4335 − 36 × 500 / 25) =
    // (2160, 3615), and LabelAA moves to 200 twips left of and above it.
    QVERIFY(hasSegment(w->Picture1, QLineF(2520, 4335, 2160, 3135), kBlue));
    QVERIFY(hasSegment(w->Picture1, QLineF(2520, 4335, 2160, 3615), kBlue));
    QCOMPARE(w->LabelAA->position(), QPointF(1960, 3415));
}

void TestCharts::fan1ExitStartsAfresh() {
    TestApp t;
    Form1* form = t.start();
    form->OptBoxFan1->click();
    form->cmdCal->click();
    QPointer<frmFan1> first = t.app->loadedWindow<frmFan1>();
    QVERIFY(first);
    // Exiting must delete the window, not just hide it, so nothing of it survives to the next
    // opening.
    exitWindow(first);
    QVERIFY(first.isNull());
    QVERIFY(!t.app->loadedWindow<frmFan1>());

    edit(form, {"txtPP=1100"});
    form->cmdCal->click();
    auto* second = t.app->loadedWindow<frmFan1>();
    QVERIFY(second);
    QCOMPARE(second->txtPP->text(), QStringLiteral("1100"));
    // X = 1100 / 15 − 17.7345 = 73.3333 − 17.7345 = 55.5988.
    QCOMPARE(second->txtXX->text(), QStringLiteral("55.5988333333333"));
    // A = (2520 − 0.72 × 1100, 4335 − 36 × 1100 / 15) = (1728, 1695), with the label 200 twips
    // left of and above it.
    QCOMPARE(second->LabelAA->position(), QPointF(1528, 1495));
    QCOMPARE(countSegments(second->Picture1, kBlue), 2);  // nothing of the first window's drawing
}

void TestCharts::fan1ZeroDeltaT() {
    TestApp t;
    Form1* form = t.start();
    form->OptBoxFan1->click();
    // ΔT = T2 − T1 = 40 − 40 = 0.
    edit(form, {"txtT2=40"});
    form->cmdFan1Diagram_update();  // the diagram operation, without the calculation's guard
    auto* w = t.app->loadedWindow<frmFan1>();
    QVERIFY(w && w->isVisible());
    // With ΔT 0 there is no result: X is empty, ResultX is 0, only the 18 black segments are
    // drawn, and both labels are placed at fixed spots.
    QCOMPARE(w->txtXX->text(), QString());
    QCOMPARE(w->ResultX(), 0.0);
    QCOMPARE(w->Picture1->segments().size(), size_t(18));
    QCOMPARE(countSegments(w->Picture1, kBlack), 18);
    QCOMPARE(w->LabelAA->position(), QPointF(6240, 4800));
    QCOMPARE(w->LabelBB->position(), QPointF(6480, 4800));
    exitWindow(w);

    // An open chart whose difference drops to 0 keeps its result on "계산".
    edit(form, {"txtT2=55"});
    form->cmdFan1Diagram_update();
    w = t.app->loadedWindow<frmFan1>();
    edit(form, {"txtT2=40"});
    form->cmdFan1Diagram_update();
    // The second update only raises the window opened at ΔT 15, so clicking cmdcaldraw with ΔT now
    // 0 leaves the earlier result in place.
    w->cmdcaldraw->click();
    QCOMPARE(w->txtXX->text(), QStringLiteral("15.5988333333333"));
    QVERIFY(std::fabs(w->ResultX() - 15.5988333333333) < 1e-12);
    QVERIFY(t.platform.messages.isEmpty());
}

void TestCharts::fan1HugeInputs() {
    TestApp t;
    Form1* form = t.start();
    form->OptBoxFan1->click();
    edit(form, {"txtPP=1E+300", "txtT1=-1E+300"});
    form->cmdFan1Diagram_update();
    auto* w = t.app->loadedWindow<frmFan1>();
    QVERIFY(w);
    // dT = 55 + 1E+300: Y = 1, X = 1 - 5 * 3.5469.
    QCOMPARE(w->txtXX->text(), QStringLiteral("-16.7345"));
    // A's x, 2520 − 0.72E+300, is expected exactly at −kChartFarAway, and painting must still
    // succeed.
    QCOMPARE(w->LabelAA->position().x(), -double(kChartFarAway));
    QVERIFY(!w->grab().isNull());

    exitWindow(w);
    edit(form, {"txtT1=40"});
    form->cmdFan1Diagram_update();
    w = t.app->loadedWindow<frmFan1>();
    QVERIFY(w);
    // With ΔT back at 15, X = 1E+300 / 15 − 17.7345, shown as 6.67E+298, and both label
    // coordinates are expected at −kChartFarAway.
    QCOMPARE(w->txtXX->text(), QStringLiteral("6.66666666666667E+298"));
    QCOMPARE(w->LabelAA->position(), QPointF(-kChartFarAway, -kChartFarAway));
    QVERIFY(!w->grab().isNull());
}

void TestCharts::fan1FarLineKeepsDirection() {
    TestApp t;
    Form1* form = t.start();
    form->OptBoxFan1->click();
    edit(form, {"txtPP=1E9"});
    form->cmdFan1Diagram_update();
    auto* w = t.app->loadedWindow<frmFan1>();
    QVERIFY(w);
    // A = (2520 - 0.72E9, 4335 - 36 * 1E9 / 15): O-A climbs 10 twips for
    // every 3 to the left, however far away A lies.
    const ChartSegment* oa = nullptr;
    for (const ChartSegment& s : w->Picture1->segments()) {
        // O-A is picked by its start at the origin; if several segments match, the last one wins.
        if (s.color == kBlue && s.ends.p1() == QPointF(2520, 4335)) oa = &s;
    }
    QVERIFY(oa);
    const double ratio = (oa->ends.x2() - oa->ends.x1()) / (oa->ends.y2() - oa->ends.y1());
    // dx / dy = −0.72E9 / −2.4E9 = 0.3, and it must hold to 1e-6 even with A almost a billion
    // twips away.
    QVERIFY2(std::fabs(ratio - 0.3) < 1e-6, qPrintable(QString::number(ratio, 'g', 17)));
    // On screen: at y = 1500 twips (100 px) the line stands at x = 2520 -
    // 0.3 * 2835 = 1669.5 twips (111.3 px).
    const QImage image = w->Picture1->grab().toImage();
    const QPoint origin = w->Picture1->originPixels();
    // 111.3 px falls in column 111, and the 3×3 search allows for a pixel either side.
    QVERIFY(colourNear(image, origin.x() + 111, origin.y() + 100, kBlue));
}

void TestCharts::fan2Defaults() {
    TestApp t;
    Form1* form = t.start();
    form->OptBoxFan2->click();
    form->cmdCal->click();
    auto* w = t.app->loadedWindow<frmFan2>();
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Cabinet FAN - 측정 온도로 측정(Diagram)"));
    const FanChartValues& v = t.app->fanValues();
    // The measured difference is 28, the outside-minus-inside value is its negation, and ΔT stays
    // at 15.
    QCOMPARE(v.FanMeasuredDeltaT, 28.0);
    QCOMPARE(v.FanOutsideMinusInside, -28.0);
    QCOMPARE(v.FanDeltaT, 15.0);
    // Y = (98 / 55) × (28 − 15) = 23.1636, the same rule the pinned scroll-bar rows apply to a
    // measured 120.
    QVERIFY(std::fabs(v.FanReadingY - 23.1636363636364) < 1e-12);

    QCOMPARE(w->txtDetaT->text(), QStringLiteral("28"));
    QCOMPARE(w->txtdeltaT1->text(), QStringLiteral("15"));
    QCOMPARE(w->txtSS->text(), QStringLiteral("3.5469"));
    QCOMPARE(w->txtXX0->text(), QStringLiteral("14.1260606060606"));
    // X = 0.78 × Y + 2 = 20.0676.
    QCOMPARE(w->txtXX->text(), QStringLiteral("20.0676363636364"));
    QCOMPARE(w->txtYY->text(), QStringLiteral("23.1636363636364"));
    // Y is written to txtYY even though the field and its label stay hidden.
    QVERIFY(!w->txtYY->isVisible() && !w->lblYY->isVisible());
    QCOMPARE(w->AreaS(), 3.5469);

    const ChartCanvas* c = w->SSPanel1;
    const QMap<QString, QColor> bands = colours(c, 20, 26);
    // ΔT 15 selects band Line24 alone.
    QCOMPARE(bands, allOf(bands, kBlack, {{"Line24", kBlue}}));
    const QMap<QString, QColor> sLines = colours(c, 27, 36);
    QCOMPARE(sLines.size(), 10);
    // The area 3.5469 marks Line33 and Line34 red.
    QCOMPARE(sLines, allOf(sLines, kBlack, {{"Line34", kRed}, {"Line33", kRed}}));

    // Each scroll bar shows a reading: HScroll1 the measured 28, VScroll1 ΔT 15, and HScroll2 X
    // rounded to 20.
    QCOMPARE(w->HScroll1->value(), 28);
    QCOMPARE(w->VScroll1->value(), 15);
    QCOMPARE(w->HScroll2->value(), 20);
    // Line48 rises from y 4440 by 36 twips per unit of Y, held as whole twips: 4440 − 36 × 23.1636
    // = 3606.1, which gives 3606.
    QCOMPARE(c->line("Line48")->ends(), QLineF(2112, 4440, 2112, 3606));
    QCOMPARE(c->line("Line49")->ends(), QLineF(2112, 3606, 3629, 3606));
    QCOMPARE(c->line("Line50")->ends(), QLineF(3629, 3606, 3629, 4440));
    QCOMPARE(c->line("Line51")->ends(), QLineF(3629, 3606, 3842, 3606));
    QCOMPARE(c->line("Line52")->ends(), QLineF(3842, 3606, 3842, 4440));
    for (int n = 48; n <= 52; ++n) {
        QCOMPARE(c->line(QStringLiteral("Line%1").arg(n))->color(), kGreen);
        QCOMPARE(c->line(QStringLiteral("Line%1").arg(n))->width(), 3);
    }
    // Each label sits 200 twips above the point it names.
    QCOMPARE(w->labelA->position(), QPointF(2112, 3406));
    QCOMPARE(w->labelB->position(), QPointF(3629, 3406));
    QVERIFY(t.platform.messages.isEmpty());
}

void TestCharts::fan2BandLinesAccumulate() {
    TestApp t;
    Form1* form = t.start();
    form->OptBoxFan2->click();
    form->cmdCal->click();
    QPointer<frmFan2> w = t.app->loadedWindow<frmFan2>();
    QVERIFY(w);
    edit(form, {"txtT2=65"});  // dT 25
    form->cmdCal->click();
    QCOMPARE(t.app->loadedWindow<frmFan2>(), w.data());
    const QMap<QString, QColor> bands = colours(w->SSPanel1, 20, 26);
    // The new band is marked while the old one stays blue, and Y follows the new band at 3.2.
    QCOMPARE(bands, allOf(bands, kBlack, {{"Line24", kBlue}, {"Line26", kBlue}}));
    QCOMPARE(w->txtYY->text(), QStringLiteral("3.2"));
    // The readings still belong to the first opening.
    QCOMPARE(w->txtdeltaT1->text(), QStringLiteral("15"));
    QCOMPARE(w->txtXX0->text(), QStringLiteral("14.1260606060606"));
    QCOMPARE(w->txtXX->text(), QStringLiteral("20.0676363636364"));
    QCOMPARE(w->SSPanel1->line("Line48")->p2(), QPointF(2112, 3606));

    exitWindow(w);
    QVERIFY(w.isNull());
    form->cmdCal->click();
    w = t.app->loadedWindow<frmFan2>();
    QVERIFY(w);
    const QMap<QString, QColor> fresh = colours(w->SSPanel1, 20, 26);
    // A fresh window marks only the current band, Line26.
    QCOMPARE(fresh, allOf(fresh, kBlack, {{"Line26", kBlue}}));
    QCOMPARE(w->txtdeltaT1->text(), QStringLiteral("25"));
    QCOMPARE(w->txtXX0->text(), QStringLiteral("2.81333333333334"));
    // Y = 3.2 gives X = 0.78 × 3.2 + 2 ≈ 4.496.
    QCOMPARE(w->txtXX->text(), QStringLiteral("4.49600000000001"));
    // 4440 − 36 × 3.2 = 4324.8, drawn at 4325.
    QCOMPARE(w->SSPanel1->line("Line48")->p2(), QPointF(2112, 4325));
}

void TestCharts::fan2WithoutBand() {
    TestApp t;
    Form1* form = t.start();
    form->OptBoxFan2->click();
    edit(form, {"txtT2=85"});  // dT 45: no band
    form->cmdCal->click();
    auto* w = t.app->loadedWindow<frmFan2>();
    QVERIFY(w);
    // Without a band Y is 0, which gives X0 = 1 and X = 0.78 × 0 + 2 = 2.
    QCOMPARE(t.app->fanValues().FanReadingY, 0.0);
    const QMap<QString, QColor> bands = colours(w->SSPanel1, 20, 26);
    QCOMPARE(bands, allOf(bands, kBlack));
    QCOMPARE(w->txtYY->text(), QStringLiteral("0"));
    QCOMPARE(w->txtXX0->text(), QStringLiteral("1"));
    QCOMPARE(w->txtXX->text(), QStringLiteral("2"));
    QCOMPARE(w->VScroll1->value(), 40);  // pinned to its bottom end
    QCOMPARE(w->txtdeltaT1->text(), QStringLiteral("45"));

    // With the window open, a band opening changes the band line and Y
    // only; a second opening without a band changes nothing.
    edit(form, {"txtT2=55"});
    form->cmdCal->click();
    QCOMPARE(w->SSPanel1->line("Line24")->color(), kBlue);
    QCOMPARE(w->txtYY->text(), QStringLiteral("23.1636363636364"));
    edit(form, {"txtT2=85"});
    form->cmdCal->click();
    QCOMPARE(w->txtYY->text(), QStringLiteral("23.1636363636364"));
    QCOMPARE(w->txtXX0->text(), QStringLiteral("1"));
    // The stored Y keeps the band value as well; the band-less opening does not reset it to 0.
    QVERIFY(std::fabs(t.app->fanValues().FanReadingY - 23.1636363636364) < 1e-12);
}

void TestCharts::fan2AreaOutsideBands() {
    TestApp t;
    Form1* form = t.start();
    form->OptBoxFan2->click();
    edit(form, {"txtSS=12"});
    form->cmdFan2Diagram();
    auto* w = t.app->loadedWindow<frmFan2>();
    QVERIFY(w);
    QCOMPARE(w->txtSS->text(), QStringLiteral("12"));
    // An area of 12 matches none of the S lines. The results stay empty, HScroll2 sits at 0, and
    // the construction's right-hand lines end at x 3120.
    QCOMPARE(w->txtXX0->text(), QString());
    QCOMPARE(w->txtXX->text(), QString());
    const QMap<QString, QColor> sLines = colours(w->SSPanel1, 27, 36);
    QCOMPARE(sLines, allOf(sLines, kBlack));
    QCOMPARE(w->HScroll2->value(), 0);
    QCOMPARE(w->SSPanel1->line("Line49")->ends(), QLineF(2112, 3606, 3120, 3606));
    QCOMPARE(w->SSPanel1->line("Line50")->ends(), QLineF(3120, 3606, 3120, 4440));
    QCOMPARE(w->SSPanel1->line("Line52")->ends(), QLineF(3120, 3606, 3120, 4440));
    QCOMPARE(w->labelB->position(), QPointF(3120, 3406));
}

void TestCharts::fan2ScrollBarsPinned_data() {
    QTest::addColumn<QString>("t4");  // measured inside; outside stays 40
    QTest::addColumn<int>("hScroll1");
    QTest::addColumn<QString>("measured");
    QTest::addColumn<int>("hScroll2");
    // d = 120: Y = (98/55) * 105 = 187.1, the maximum 0.78 * Y + 2 = 147.9 is beyond 100.
    QTest::newRow("measured above 70") << "160" << 70 << "120" << 100;
    // The measured value is T4 − 40, and HScroll1 is pinned between 10 and 70. Measured 5
    // therefore shows 10, and its negative Y and X pin HScroll2 at 0.
    QTest::newRow("measured below 10") << "45" << 10 << "5" << 0;
    // 28.5 rounds down to the even 28; Y = (98 / 55) × 13.5 = 24.05 gives X = 20.76, shown as 21.
    QTest::newRow("half to even below") << "68.5" << 28 << "28.5" << 21;
    // 27.5 rounds up to the even 28; Y = (98 / 55) × 12.5 = 22.27 gives X = 19.37, shown as 19.
    QTest::newRow("half to even above") << "67.5" << 28 << "27.5" << 19;
    // Measured 10 gives Y = (98 / 55) × (−5) = −8.91 and X = −4.95, which is pinned to 0.
    QTest::newRow("negative maximum") << "50" << 10 << "10" << 0;
}

void TestCharts::fan2ScrollBarsPinned() {
    QFETCH(QString, t4);
    QFETCH(int, hScroll1);
    QFETCH(QString, measured);
    QFETCH(int, hScroll2);
    TestApp t;
    Form1* form = t.start();
    form->OptBoxFan2->click();
    edit(form, {"txtT4=" + t4});
    form->cmdFan2Diagram();
    auto* w = t.app->loadedWindow<frmFan2>();
    QVERIFY(w);
    QCOMPARE(w->HScroll1->value(), hScroll1);
    QCOMPARE(w->txtDetaT->text(), measured);
    QCOMPARE(w->HScroll2->value(), hScroll2);
    QVERIFY(t.platform.messages.isEmpty());
}

void TestCharts::fan2ScrollBarsAreIndicators() {
    TestApp t;
    Form1* form = t.start();
    form->OptBoxFan2->click();
    form->cmdCal->click();
    auto* w = t.app->loadedWindow<frmFan2>();
    QVERIFY(w);
    const QLineF construction = w->SSPanel1->line("Line48")->ends();
    // Moving the scroll bars by hand changes only the texts they drive; the drawing, the results
    // and the band line stay as they were at opening.
    w->VScroll1->setValue(w->VScroll1->maximum());
    // VScroll1's maximum shows ΔT 40 and HScroll1's shows measured 70, the same bounds the pinning
    // uses.
    QCOMPARE(w->txtdeltaT1->text(), QStringLiteral("40"));
    w->HScroll1->triggerAction(QAbstractSlider::SliderToMaximum);
    QCOMPARE(w->txtDetaT->text(), QStringLiteral("70"));
    w->HScroll2->setValue(80);
    QCOMPARE(w->SSPanel1->line("Line48")->ends(), construction);
    QCOMPARE(w->txtXX0->text(), QStringLiteral("14.1260606060606"));
    QCOMPARE(w->txtXX->text(), QStringLiteral("20.0676363636364"));
    QCOMPARE(w->SSPanel1->line("Line24")->color(), kBlue);
}

void TestCharts::fan2HugeInputs() {
    TestApp t;
    Form1* form = t.start();
    form->OptBoxFan2->click();
    edit(form, {"txtT4=1E+300", "txtSS=-1E+300"});
    form->cmdFan2Diagram();
    auto* w = t.app->loadedWindow<frmFan2>();
    QVERIFY(w);
    // HScroll1 is pinned at 70 while the field shows the unpinned measured value; 1E+300 − 40 is
    // 1E+300 in double.
    QCOMPARE(w->HScroll1->value(), 70);
    QCOMPARE(w->txtDetaT->text(), QStringLiteral("1E+300"));
    // Line48's x and labelA are expected at −kChartFarAway, with the label another 200 twips up.
    QCOMPARE(w->SSPanel1->line("Line48")->p1(), QPointF(-kChartFarAway, 4440));
    QCOMPARE(w->labelA->position(), QPointF(-kChartFarAway, -kChartFarAway - 200));
    QVERIFY(!w->grab().isNull());
    QVERIFY(t.platform.messages.isEmpty());
}

void TestCharts::closingMainWindowUnloadsCharts() {
    TestApp t;
    Form1* form = t.start();
    // The three diagram operations, called without cmdCal, leave all three charts open together in
    // that order.
    form->cmdAirconDiagram();
    form->cmdFan1Diagram_update();
    form->cmdFan2Diagram();
    QCOMPARE(chartWindows(t), (QStringList{"frmAircon", "frmFan1", "frmFan2"}));
    // Exiting the main window must unload every chart along with the main window itself.
    form->cmdExit->click();
    QVERIFY(t.app->loadedWindows().isEmpty());
}

void TestCharts::preparedWindowOpensAsAFreshOne_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("before");  // the inputs when the window is built ahead
    QTest::addColumn<QStringList>("after");   // the inputs when it is opened
    // The inputs differ between before and after, so any drawing left from the before inputs would
    // show in the snapshot.
    QTest::newRow("aircon") << "Aircon" << QStringList{"txtT2=25"}
                            << QStringList{"txtT1=50", "txtT2=38"};
    QTest::newRow("fan1") << "Fan1" << QStringList{}
                          << QStringList{"txtPP=1200", "txtT1=30", "txtT2=45"};
    QTest::newRow("fan2") << "Fan2" << QStringList{}
                          << QStringList{"txtHeight=2.2", "txtWidth=1.6", "txtT4=52"};
}

// A chart window built ahead, while the main window held other inputs, shows
// on opening exactly what a window built at the click shows: nothing of a
// drawing for the earlier inputs stays on it.
void TestCharts::preparedWindowOpensAsAFreshOne() {
    QFETCH(QString, mode);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    TestApp t;
    Form1* form = t.start();
    modeButton(form, mode)->click();
    edit(form, before);
    form->cmdCal->click();  // a window of the earlier inputs, open meanwhile
    QCOMPARE(chartWindows(t).size(), 1);
    QWidget* earlier = t.app->loadedWindows().last();
    // Closing the earlier chart leaves none loaded, so the next cmdCal has the prepared window to
    // use.
    exitWindow(earlier);
    QWidget* prepared = nullptr;
    if (mode == "Aircon") {
        // The window is built while the main window still holds the before inputs.
        t.app->prepareWindow<frmAircon>();
        prepared = t.app->preparedWindow<frmAircon>();
    } else if (mode == "Fan1") {
        t.app->prepareWindow<frmFan1>();
        prepared = t.app->preparedWindow<frmFan1>();
    } else {
        t.app->prepareWindow<frmFan2>();
        prepared = t.app->preparedWindow<frmFan2>();
    }
    QVERIFY(prepared);

    edit(form, after);
    form->cmdCal->click();
    // cmdCal must open the prepared window rather than build another.
    QCOMPARE(t.app->loadedWindows().last(), prepared);
    const QStringList fromPrepared = snapshot(prepared);
    exitWindow(prepared);

    // With the prepared window closed, this click builds a new window from the same inputs to
    // compare against.
    form->cmdCal->click();
    QWidget* fresh = t.app->loadedWindows().last();
    QVERIFY(fresh != form && chartWindows(t).size() == 1);
    // The strokes, fields and markers of both windows must match line by line.
    QCOMPARE(fromPrepared, snapshot(fresh));
}

// QTEST_MAIN supplies main, creating the application and running every slot. The moc include is
// needed because the Q_OBJECT class TestCharts is declared in this .cpp.
QTEST_MAIN(TestCharts)
#include "tst_charts.moc"
