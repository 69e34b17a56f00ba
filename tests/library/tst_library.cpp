// The engineer's own devices: capacity at the operating point, the offer
// and its units, the pick through the project file on a machine without the
// user's library, bad libraries and CSV rows, the library window and the
// project window's pick as a user meets them, the start-up note of model
// lines, and the report's line.
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <cmath>

#include "CommaLocale.h"
#include "TestApp.h"
#include "design/LibraryCsv.h"
#include "design/LibraryOffer.h"
#include "kit/ProjectSession.h"
#include "kit/UserLibrary.h"
#include "library/frmLibrary.h"
#include "projectwindow/ProjectCommands.h"
#include "projectwindow/frmProject.h"
#include "report/DesignReport.h"

// Registers the type with Qt's meta-type system so that QTest data columns can hold it.
Q_DECLARE_METATYPE(LibraryDevice)

namespace {

LibraryDevice aircon(const QString& name, QList<LibraryPoint> points, std::optional<double> tuMax,
                     const QString& maker = QString()) {
    LibraryDevice d;
    d.kind = "aircon";
    d.designation = name;
    d.maker = maker;
    d.points = points;
    d.tuMax = tuMax;
    return d;
}

// A data sheet with two Ti lines: capacity rises with Ti, falls with Tu.
LibraryDevice grid() {
    // Ti 35: 1000 W at Tu 35 and 800 W at Tu 50; Ti 25: 850 W and 650 W; Tu max 55 °C.
    return aircon("AC-G", {{35, 35, 1000}, {35, 50, 800}, {25, 35, 850}, {25, 50, 650}}, 55);
}

// The main window's start-up values: 2 × 1 × 0.6 m of steel, 1100 W,
// 40 °C outside, 35 °C wanted: R = 1100 + 5 · 7 · 5 = 1275 W at Ti 35 / Tu 40.
Cabinet startUp() {
    Cabinet c;
    c.tag = "+A1";
    c.fields = {{"txtHeight", "2"}, {"txtWidth", "1"}, {"txtDepth", "0.6"},
                {"txtPP", "1100"},  {"txtT1", "40"},   {"txtT2", "35"},
                {"txtT3", "0"},     {"txtT4", "0"},    {"txtUU", "5"}};
    return c;
}

// At Tu 40 °C: AC-S 633.3 W, AC-M 1400 W, AC-L 1900 W, AC-T 283.3 W.
QList<LibraryDevice> offerLibrary() {
    // A heat exchanger rated at 50 W/K: a kind the air-conditioner offer passes over.
    LibraryDevice hx;
    hx.kind = "heat-exchanger";
    hx.designation = "HX-1";
    hx.specific = 50;
    // Listed out of size order, so the offer's sorting is what puts them in order; AC-H's Tu max
    // of 38 °C lies below the cabinet's 40 °C, and AC-X has a single point.
    return {aircon("AC-L", {{35, 35, 2000}, {35, 50, 1700}}, 55),
            aircon("AC-S", {{35, 35, 700}, {35, 50, 500}}, 55),
            aircon("AC-T", {{35, 35, 300}, {35, 50, 250}}, 55),
            aircon("AC-M", {{35, 35, 1500}, {35, 50, 1200}}, 55, "Kälte GmbH"),
            aircon("AC-H", {{35, 35, 5000}, {35, 50, 4000}}, 38),
            aircon("AC-X", {{35, 35, 5000}}, 55),
            hx};
}

// The program started with the project window open.
struct Program {
    // The library file is written before the program starts, so it is what the program reads at
    // start-up; an empty list writes nothing.
    explicit Program(const QList<LibraryDevice>& library = {}) {
        if (!library.isEmpty()) writeFileBytes(UserLibrary::filePath(), LibraryBytes(library));
        form = t.start();
        // The project window opens from the main form's button, as a user would open it.
        form->cmdProject->click();
        w = t.app->loadedWindow<frmProject>();
        // Without the window no test step could run, so the test run is stopped at once.
        if (!w) qFatal("the project window did not open");
    }
    ProjectSession& session() const { return t.app->project(); }
    // Evaluates the session's current cabinet with the design tables the running program loads.
    CabinetEvaluation evaluation() const {
        return evaluateCabinet(session().project().cabinets[session().currentIndex()],
                               loadDesignTables(*t.app));
    }
    // Picks the entry of cboCabDevice that starts with `text`, as a click.
    bool pick(const QString& text) const {
        for (int i = 0; i < w->cboCabDevice->count(); ++i) {
            if (w->cboCabDevice->itemText(i).startsWith(text)) {
                w->cboCabDevice->setCurrentIndex(i);
                // setCurrentIndex alone does not emit activated, which Qt sends only for a user's
                // choice, so the signal is emitted by hand.
                emit w->cboCabDevice->activated(i);
                QCoreApplication::processEvents();  // the pick follows the closed list
                return true;
            }
        }
        return false;
    }
    TestApp t;
    Form1* form = nullptr;
    frmProject* w = nullptr;
};

void type(QLineEdit* field, const QString& text) {
    // Selecting first makes the insert replace the old text instead of adding to it.
    field->selectAll();
    field->insert(text);  // as typing: textEdited
}

void setCell(QTableWidget* table, int row, int column, const QString& text) {
    QTableWidgetItem* item = table->item(row, column);
    // A cell that was never filled has no item, so one is made before its text is set.
    if (!item) {
        item = new QTableWidgetItem;
        table->setItem(row, column, item);
    }
    item->setText(text);
}

bool cellMarked(QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    // A cell counts as marked only when it has both a background colour and a tooltip.
    return item && item->data(Qt::BackgroundRole).isValid() && !item->toolTip().isEmpty();
}

}  // namespace

class TestLibrary : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void capacityAtTheOperatingPoint_data();
    void capacityAtTheOperatingPoint();
    void otherKindsDeliverTheirData();
    void offerSmallestFirstWithUnits();
    void offerWithoutRequirement();
    void pickGovernsTheAnswerAndTheBill();
    void pickThatDoesNotApplyLeavesTheBuiltInModel();
    void pickTravelsWithTheProject();
    void badLibraryFiles_data();
    void badLibraryFiles();
    void unreadableLibraryIsLeftAlone();
    void csvRoundTrips();
    void manyDevicesAndPointsReadWhole();
    void badCsvRowsImportNothing_data();
    void badCsvRowsImportNothing();
    void startUpNoteNamesUnmatchedModelLines();
    void windowEditsAndProjectPicks();
    void windowMarksBadInputAndKeepsTheLast();
    void windowKeepsEveryDigit();
    void windowImportsAndExports();
    void reportLine();
};

void TestLibrary::initTestCase() {
    // When the comma-locale run is asked for, the test fails unless the process really uses a
    // comma as its decimal point, since the number-reading checks depend on it.
    if (commaLocaleRunRequested()) {
        QVERIFY2(decimalPointIsComma(),
                 qPrintable("this run needs the comma locale, the decimal point is \"" +
                            QString::fromStdString(currentDecimalPoint()) + "\""));
    }
}

// ---- at the operating point ----------------------------------------------------

void TestLibrary::capacityAtTheOperatingPoint_data() {
    QTest::addColumn<LibraryDevice>("device");
    QTest::addColumn<double>("ti");
    QTest::addColumn<double>("tu");
    // NaN in this column means the device must give no capacity, and "why" holds the expected
    // NotOfferedReason.
    QTest::addColumn<double>("capacity");  // NaN: none
    QTest::addColumn<int>("why");
    const double none = std::nan("");
    const LibraryDevice g = grid();
    QTest::newRow("at L35/L35") << g << 35.0 << 35.0 << 1000.0 << int(NotOfferedReason::None);
    QTest::newRow("at L25/L50") << g << 25.0 << 50.0 << 650.0 << int(NotOfferedReason::None);
    // Along the Ti 35 line, Tu 40 lies a third of the way from 35 to 50: 1000 − 200 / 3 ≈ 933.3 W.
    QTest::newRow("between along Tu")
        << g << 35.0 << 40.0 << 1000.0 - 200.0 / 3 << int(NotOfferedReason::None);
    // Ti 30 lies halfway between the two lines at Tu 35: (850 + 1000) / 2 = 925 W.
    QTest::newRow("between along Ti") << g << 30.0 << 35.0 << 925.0 << int(NotOfferedReason::None);
    // Ti 25 line at Tu 40: 783.3; Ti 35: 933.3; halfway: 858.3.
    QTest::newRow("inside, both") << g << 30.0 << 40.0 << 858.0 + 1.0 / 3
                                  << int(NotOfferedReason::None);
    // Ti 40 is above the highest Ti of the points (35), and Ti 20 below the lowest (25).
    QTest::newRow("Ti above the points")
        << g << 40.0 << 40.0 << none << int(NotOfferedReason::TiOutside);
    QTest::newRow("Ti below the points")
        << g << 20.0 << 40.0 << none << int(NotOfferedReason::TiOutside);
    QTest::newRow("Tu below the points")
        << g << 35.0 << 30.0 << none << int(NotOfferedReason::TuOutside);
    // Tu 52 lies above the last point at 50 but within Tu max 55; only beyond Tu max (56) is the
    // reason AboveTuMax.
    QTest::newRow("Tu above the points, within Tu max")
        << g << 35.0 << 52.0 << none << int(NotOfferedReason::TuOutside);
    QTest::newRow("Tu above Tu max")
        << g << 35.0 << 56.0 << none << int(NotOfferedReason::AboveTuMax);
    // A line of one point covers its own Tu only: between the lines the
    // nearest line below that covers Tu is missing.
    const LibraryDevice sparse = aircon("AC-P", {{35, 35, 1000}, {35, 50, 800}, {30, 35, 900}}, 55);
    // At Tu 35 both lines have a point: 900 + (32 − 30) / (35 − 30) · (1000 − 900) = 940 W.
    QTest::newRow("one-point line, at its Tu")
        << sparse << 32.0 << 35.0 << 940.0 << int(NotOfferedReason::None);
    // The Ti 30 line has a point only at Tu 35, so it cannot be read at Tu 40.
    QTest::newRow("one-point line, off its Tu")
        << sparse << 32.0 << 40.0 << none << int(NotOfferedReason::TuOutside);
    // The points in any order, L35/L50 first.
    const LibraryDevice shuffled =
        aircon("AC-R", {{35, 50, 800}, {25, 50, 650}, {35, 35, 1000}, {25, 35, 850}}, 55);
    // The same four points as grid() in another order give the same 858.3 W.
    QTest::newRow("points in any order")
        << shuffled << 30.0 << 40.0 << 858.0 + 1.0 / 3 << int(NotOfferedReason::None);
    // Without both the L35/L35 and the L35/L50 points, or without a Tu max, the data is
    // incomplete.
    QTest::newRow("lacking L35/L50") << aircon("AC-X", {{35, 35, 1000}}, 55) << 35.0 << 35.0 << none
                                     << int(NotOfferedReason::Gap);
    QTest::newRow("lacking Tu max") << aircon("AC-Y", {{35, 35, 1000}, {35, 50, 800}}, {}) << 35.0
                                    << 35.0 << none << int(NotOfferedReason::Gap);
}

void TestLibrary::capacityAtTheOperatingPoint() {
    QFETCH(LibraryDevice, device);
    QFETCH(double, ti);
    QFETCH(double, tu);
    QFETCH(double, capacity);
    QFETCH(int, why);
    const DeviceCapacity c = libraryCapacity(device, OperatingPoint{ti, tu});
    if (std::isnan(capacity)) {
        QVERIFY(!c.value);
        QCOMPARE(int(c.why.kind), why);
        // Even a refusal must come with a text that can be shown to the user.
        QVERIFY(!notOfferedText(c.why, device).isEmpty());
    } else {
        QVERIFY2(c.value, qPrintable(notOfferedText(c.why, device)));
        QVERIFY2(std::fabs(*c.value - capacity) < 1e-9, qPrintable(QString::number(*c.value)));
    }
}

void TestLibrary::otherKindsDeliverTheirData() {
    LibraryDevice fan;
    fan.kind = "filter-fan";
    fan.designation = "FF-1";
    // Free-blowing flow 120 and flow with the outlet filter 95; only the second counts.
    fan.flowFree = 120;
    fan.flowFilter = 95;
    // Sized by the flow through its outlet filter, at any operating point.
    QCOMPARE(libraryCapacity(fan, OperatingPoint{35, 60}).value, std::optional<double>(95));
    QCOMPARE(libraryRating(fan), std::optional<double>(95));
    LibraryDevice hx;
    hx.kind = "heat-exchanger";
    hx.designation = "HX-1";
    hx.specific = 42;
    // A heat exchanger's W/K needs no operating point; without a value it has a gap in its data.
    QCOMPARE(libraryCapacity(hx, std::nullopt).value, std::optional<double>(42));
    hx.specific.reset();
    QCOMPARE(libraryCapacity(hx, std::nullopt).why.kind, NotOfferedReason::Gap);
    QCOMPARE(libraryRating(grid()), std::optional<double>(1000));  // L35/L35
}

// ---- the offer ---------------------------------------------------------------------

void TestLibrary::offerSmallestFirstWithUnits() {
    TestApp t;
    const QList<LibraryDevice> library = offerLibrary();
    // The start-up cabinet needs 1275 W, as worked out above startUp().
    const CabinetEvaluation e = evaluateCabinet(startUp(), loadDesignTables(*t.app));
    QCOMPARE(*e.answer.value, 1275.0);
    const LibraryOffer offer = offerLibraryDevices(e, library);
    QCOMPARE(*offer.need, 1275.0);
    // The operating point is the cabinet's Ti of 35 °C and its outside Tu of 40 °C.
    QCOMPARE(offer.at->ti, 35.0);
    QCOMPARE(offer.at->tu, 40.0);
    QStringList shown;
    for (const OfferLine& l : offer.lines)
        shown << QStringLiteral("%1×%2").arg(library[l.index].designation).arg(l.units);
    // One unit before three; within one unit the smaller first. AC-S: two
    // units give 1266.7 W, short of 1275 W.
    QCOMPARE(shown, QStringList({"AC-M×1", "AC-L×1", "AC-S×3"}));
    // AC-M at Tu 40: 1500 − 300 / 3 = 1400 W, which is 125 W above the 1275 W needed.
    QCOMPARE(offer.lines[0].capacity, 1400.0);
    QCOMPARE(offer.lines[0].margin, 125.0);
    // Three AC-S units: 3 · (700 − 200 / 3) − 1275 = 625 W.
    QVERIFY(std::fabs(offer.lines[2].margin - (3 * (700 - 200.0 / 3) - 1275)) < 1e-9);
    QMap<QString, int> outside;
    for (const NotOffered& n : offer.notOffered) outside[library[n.index].designation] = n.why.kind;
    // Four AC-T units give 4 · 283.3 = 1133.3 W, still short of 1275 W.
    QCOMPARE(outside.value("AC-T"), int(NotOfferedReason::FourShort));
    QCOMPARE(outside.value("AC-H"), int(NotOfferedReason::AboveTuMax));
    QCOMPARE(outside.value("AC-X"), int(NotOfferedReason::Gap));
    QCOMPARE(outside.size(), 3);  // the heat exchanger is of another kind
    // The margin in percent is of the need: 125 / 1275 ≈ 9.8 %.
    QCOMPARE(offerLineText(offer.lines[0], library[offer.lines[0].index], offer),
             QString("AC-M (Kälte GmbH) — 1400 W, 여유 125 W (9.8 %)"));
}

void TestLibrary::offerWithoutRequirement() {
    TestApp t;
    Cabinet cool = startUp();
    // 100 W inside with 20 °C outside: the walls lose the heat, so no cooling is needed and
    // nothing is offered.
    cool.fields["txtPP"] = "100";
    cool.fields["txtT1"] = "20";  // the walls carry it
    LibraryOffer offer =
        offerLibraryDevices(evaluateCabinet(cool, loadDesignTables(*t.app)), offerLibrary());
    QVERIFY(!offer.need);
    QVERIFY(offer.lines.isEmpty());
    Cabinet broken = startUp();
    // "1,100" is not one number, so there is no requirement, and the offer carries a reason
    // instead of lines.
    broken.fields["txtPP"] = "1,100";
    offer = offerLibraryDevices(evaluateCabinet(broken, loadDesignTables(*t.app)), offerLibrary());
    QVERIFY(!offer.need);
    QVERIFY(!offer.why.isEmpty());
}

// ---- the pick -----------------------------------------------------------------------

void TestLibrary::pickGovernsTheAnswerAndTheBill() {
    TestApp t;
    DesignTables tables = loadDesignTables(*t.app);
    tables.library = offerLibrary();
    Project project;
    project.cabinets = {startUp(), startUp()};
    // Three units in the first cabinet; the second cabinet is built twice (count 2) with two units
    // each.
    project.cabinets[0].libraryDevice = {"AC-S", 3};
    project.cabinets[1].tag = "+A2";
    project.cabinets[1].count = 2;
    project.cabinets[1].libraryDevice = {"AC-S", 2};  // kept units, though short
    QList<CabinetEvaluation> evaluations;
    for (const Cabinet& c : project.cabinets) evaluations << evaluateCabinet(c, tables);
    const GoverningAnswer& a = evaluations[0].answer;
    QVERIFY(a.library);
    QCOMPARE(a.device->designation, QString("AC-S"));
    QCOMPARE(a.device->units, 3);
    // The rating is the nominal L35/L35 value, while the capacity below is taken at the operating
    // point.
    QCOMPARE(a.device->rating, 700.0);  // nominal, L35/L35
    QVERIFY(std::fabs(a.library->capacity - (700 - 200.0 / 3)) < 1e-9);
    QVERIFY(a.library->margin > 0);
    // The built-in model's shortfall remark is not of this device.
    for (const QString& r : a.remarks) QVERIFY2(!r.contains("추천 모델"), qPrintable(r));
    const GoverningAnswer& b = evaluations[1].answer;
    // Two units give 1266.7 W against 1275 W: the pick is kept, with a remark about the shortfall.
    QVERIFY(b.library->margin < 0);
    QVERIFY(b.remarks.join(' ').contains("모자랍니다"));
    const QList<BillLine> bill = billOfDevices(project, evaluations);
    QCOMPARE(bill.size(), 1);
    QCOMPARE(bill[0].designation, QString("AC-S"));
    // The bill sums units over cabinets and their counts: 3 + 2 · 2 = 7 units of AC-S.
    QCOMPARE(bill[0].units, 3LL + 2 * 2);
}

void TestLibrary::pickThatDoesNotApplyLeavesTheBuiltInModel() {
    TestApp t;
    DesignTables tables = loadDesignTables(*t.app);
    tables.library = offerLibrary();
    const CabinetEvaluation plain = evaluateCabinet(startUp(), tables);
    const struct {
        const char* pick;
        const char* remark;
    } cases[] = {{"AC-H", "최고 주위 온도"}, {"HX-1", "열교환기"}, {"gone", "데이터가 없어"}};
    for (const auto& c : cases) {
        Cabinet cabinet = startUp();
        cabinet.libraryDevice = {c.pick, 1};
        const CabinetEvaluation e = evaluateCabinet(cabinet, tables);
        QVERIFY(!e.answer.library);
        QCOMPARE(e.answer.device->designation, plain.answer.device->designation);
        QVERIFY2(e.answer.remarks.join(' ').contains(QString::fromUtf8(c.remark)),
                 qPrintable(e.answer.remarks.join(' ')));
    }
}

void TestLibrary::pickTravelsWithTheProject() {
    QByteArray bytes;
    CabinetEvaluation before;
    QString library;
    {
        Program p(offerLibrary());
        library = UserLibrary::filePath();
        QVERIFY(p.pick("AC-M"));
        QVERIFY(p.session().current().libraryDevice == (LibraryPick{"AC-M", 1}));
        before = p.evaluation();
        QVERIFY(before.answer.library);
        const QString file = p.t.userDir.filePath("picked.ccproj");
        // The queued path answers the program's save dialog.
        p.t.platform.saveAnswers.enqueue(file);
        QVERIFY(saveProject(*p.t.app, p.w, true));
        bytes = readFileBytes(file);
        // Only the picked device is copied into the file.
        const QJsonObject top = QJsonDocument::fromJson(bytes).object();
        QCOMPARE(top["version"].toInt(), 3);
        // Only the picked device is written to the project's library array.
        QCOMPARE(top["library"].toArray().size(), 1);
        QCOMPARE(top["library"].toArray()[0].toObject()["designation"].toString(), QString("AC-M"));
    }
    // Another machine: another user, no library at all.
    Program other;
    // The second program gets another user directory, so the first user's library file is not
    // found.
    QVERIFY(UserLibrary::filePath() != library);
    QVERIFY(other.t.app->library().devices().isEmpty());
    const QString moved = other.t.userDir.filePath("picked.ccproj");
    writeFileBytes(moved, bytes);
    QVERIFY(openProjectFile(*other.t.app, other.w, moved));
    const CabinetEvaluation after = other.evaluation();
    QVERIFY(after.answer.library);
    QCOMPARE(after.answer.device->designation, QString("AC-M"));
    // The project's copy of AC-M gives the same capacity and margin as the user's library did.
    QCOMPARE(after.answer.library->capacity, before.answer.library->capacity);
    QCOMPARE(after.answer.library->margin, before.answer.library->margin);
    QCOMPARE(after.answer.library->maker, QString("Kälte GmbH"));
    // The window shows the pick, offered from the project's copy.
    QVERIFY(other.w->cboCabDevice->currentText().startsWith("AC-M"));
    QVERIFY(other.w->lblCabDevice->text().startsWith("선정 장비: AC-M"));
    // And saves it forward again.
    const ProjectReading again = ReadProject(other.session().fileBytes());
    QCOMPARE(again.project->library.size(), 1);
    QCOMPARE(again.project->cabinets[0].libraryDevice.designation, QString("AC-M"));
}

// ---- bad input ----------------------------------------------------------------------

void TestLibrary::badLibraryFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");  // empty: read, read-only
    // Wraps the device JSON in a library file of the given version.
    const auto file = [](const QByteArray& devices, int version = 1) {
        return QByteArray(R"({"format": "cabinetcool-library", "version": )") +
               QByteArray::number(version) + R"(, "devices": [)" + devices + "]}";
    };
    QTest::newRow("empty") << QByteArray() << "비어";
    QTest::newRow("not JSON") << QByteArray("{\"format\": ") << "JSON";
    QTest::newRow("a project file")
        << QByteArray(R"({"format": "cabinetcool-project", "version": 3, "cabinets": []})")
        << "라이브러리 파일이 아닙니다";
    QTest::newRow("capacity as text")
        << file(
               R"({"kind": "aircon", "designation": "A", "points": [{"ti": 35, "tu": 35, "capacity_w": "1000"}]})")
        << "devices[0]: points[0].capacity_w";
    QTest::newRow("capacity zero")
        << file(
               R"({"kind": "aircon", "designation": "A", "points": [{"ti": 35, "tu": 35, "capacity_w": 0}]})")
        << "0보다 커야";
    // Two points at the same temperatures with different capacities contradict each other.
    QTest::newRow("same point, two capacities")
        << file(
               R"({"kind": "aircon", "designation": "A", "points": [{"ti": 35, "tu": 35, "capacity_w": 1000}, {"ti": 35, "tu": 35, "capacity_w": 900}]})")
        << "같은 온도 L35/L35";
    // -0 is the temperature 0; the fault names the first point at it.
    QTest::newRow("same point, written -0 and 0")
        << file(
               R"({"kind": "aircon", "designation": "A", "points": [{"ti": 0, "tu": 35, "capacity_w": 1000}, {"ti": 35, "tu": 35, "capacity_w": 900}, {"ti": -0.0, "tu": 35, "capacity_w": 1000}, {"ti": -0.0, "tu": 35, "capacity_w": 800}]})")
        << "운전점 1과 4가 같은 온도";
    // A heat exchanger at 0 W/K cannot carry any heat.
    QTest::newRow("heat exchanger at 0 W/K")
        << file(R"({"kind": "heat-exchanger", "designation": "H", "specific_w_per_k": 0})")
        << "비열출력";
    QTest::newRow("unknown kind") << file(R"({"kind": "chiller", "designation": "C"})")
                                  << "chiller";
    // The second device using a designation already taken is named by its index.
    QTest::newRow("designation twice")
        << file(
               R"({"kind": "heater", "designation": "H", "power_w": 100}, {"kind": "heater", "designation": "H", "power_w": 200})")
        << "devices[1]";
    // A later version with an unknown key still reads, but read-only; an empty message selects
    // that check.
    QTest::newRow("later version")
        << file(R"({"kind": "heater", "designation": "H", "power_w": 100, "future": 1})", 2)
        << QString();
    // A later-version file that cannot be read is refused, and the error names its version.
    QTest::newRow("later version, broken") << file(R"({"kind": 7})", 2) << "버전 2";
}

void TestLibrary::badLibraryFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const LibraryReading reading = ReadLibrary(bytes);
    if (message.isEmpty()) {
        QVERIFY2(reading.devices, qPrintable(reading.error));
        QVERIFY(reading.readOnly);
        return;
    }
    QVERIFY(!reading.devices);
    QVERIFY2(reading.error.contains(message), qPrintable(reading.error));
}

void TestLibrary::unreadableLibraryIsLeftAlone() {
    TestApp t;
    // A negative heater power makes the whole library file unreadable.
    const QByteArray broken =
        R"({"format": "cabinetcool-library", "version": 1, "devices": [{"kind": "heater", "designation": "H", "power_w": -5}]})";
    writeFileBytes(UserLibrary::filePath(), broken);
    t.start();
    UserLibrary& library = t.app->library();
    QVERIFY(library.readOnly());
    QVERIFY(library.devices().isEmpty());
    // The problem names the file by its native path and the faulty value.
    QVERIFY2(library.problem().contains(QDir::toNativeSeparators(UserLibrary::filePath())) &&
                 library.problem().contains("출력"),
             qPrintable(library.problem()));
    // The window shows why, refuses edits, and never writes the file.
    frmLibrary* w = t.app->showWindow<frmLibrary>();
    QVERIFY(w->lblLibStatus->text().contains("읽을 수 없습니다"));
    // Adding is refused while the library is read-only.
    w->cmdLibAdd->click();
    QVERIFY(w->devices().isEmpty());
    // Saving and closing the window must leave the broken file byte for byte as it was.
    w->saveNow();
    t.app->unloadWindow(w);
    processDeferredDeletes();
    QCOMPARE(readFileBytes(UserLibrary::filePath()), broken);
}

void TestLibrary::csvRoundTrips() {
    LibraryDevice hx;
    hx.kind = "heat-exchanger";
    // A designation with a comma and quotes, and a maker with spaces at both ends, must survive
    // the quoting.
    hx.designation = "HX, \"quoted\"";
    hx.maker = " Maker ";
    hx.specific = 17.5;
    LibraryDevice fan;
    fan.kind = "filter-fan";
    fan.designation = "FF-1";
    fan.flowFree = 120;
    fan.flowFilter = 95;
    LibraryDevice heater;
    heater.kind = "heater";
    heater.designation = "HT-1";
    heater.power = 250;
    const QList<LibraryDevice> devices = {grid(), hx, fan, heater};
    const QByteArray bytes = libraryCsvBytes(devices);
    QVERIFY(bytes.startsWith(
        "kind,designation,maker,ti,tu,capacity_w,specific_w_per_k,airflow_free_m3h,"
        "airflow_filter_m3h,power_w,tu_max\r\n"));
    // An air conditioner writes one row per point, so AC-G, with four points, appears four times.
    QCOMPARE(bytes.count("AC-G"), 4);  // one row per point
    LibraryCsvReading back = readLibraryCsv(bytes);
    QVERIFY2(back.errors.isEmpty(), qPrintable(back.errors.join('\n')));
    QCOMPARE(back.devices, devices);
    // With a byte-order mark, LF line ends and the columns in another order.
    back = readLibraryCsv(
        "\xEF\xBB\xBF"
        "designation,kind,maker,ti,tu,capacity_w,specific_w_per_k,airflow_free_m3h,"
        "airflow_filter_m3h,power_w,tu_max\n"
        "HT-1,heater,,,,,,,,250,\n\n");
    QVERIFY2(back.errors.isEmpty(), qPrintable(back.errors.join('\n')));
    QCOMPARE(back.devices, QList<LibraryDevice>{heater});

    // Numbers that need more digits than the program shows (15) come back
    // exactly; the others keep their usual form.
    hx.specific = 0.1 + 0.2;
    heater.power = 1566666666666666.0;
    fan.flowFree = 1e300 / 3;
    LibraryDevice point = grid();
    point.points[0].capacity = 1234.5678901234567;
    const QList<LibraryDevice> exact = {point, hx, fan, heater};
    const QByteArray exactBytes = libraryCsvBytes(exact);
    back = readLibraryCsv(exactBytes);
    QVERIFY2(back.errors.isEmpty(), qPrintable(back.errors.join('\n')));
    QCOMPARE(back.devices, exact);
    // A 16-digit whole number is written out in full, not in exponent form.
    QVERIFY(exactBytes.contains(",1566666666666666,"));
    // A value that needs few digits keeps its short form.
    QVERIFY(exactBytes.contains(",95,"));
}

// A library of many thousands of devices and points, as a file may hold
// within its size limit, reads whole: every point is checked against the
// others by its temperatures.
void TestLibrary::manyDevicesAndPointsReadWhole() {
    constexpr int kPoints = 20000;
    constexpr int kHeaters = 9000;
    LibraryDevice big;
    big.kind = "aircon";
    big.designation = "AC-BIG";
    big.tuMax = 55;
    for (int i = 0; i < kPoints; ++i)
        big.points << LibraryPoint{20.0 + i % 40, 20.0 + i / 40, 500.0 + i};
    QList<LibraryDevice> devices{big};
    for (int i = 0; i < kHeaters; ++i) {
        LibraryDevice h;
        h.kind = "heater";
        h.designation = QStringLiteral("HT-%1").arg(i);
        h.power = 100 + i;
        devices << h;
    }
    const LibraryCsvReading csv = readLibraryCsv(libraryCsvBytes(devices));
    QVERIFY2(csv.errors.isEmpty(), qPrintable(csv.errors.value(0)));
    QCOMPARE(csv.devices, devices);
    const LibraryReading file = ReadLibrary(LibraryBytes(devices));
    QVERIFY2(file.devices, qPrintable(file.error));
    QCOMPARE(*file.devices, devices);
    // The same point once more with another capacity is found at its place.
    devices[0].points << LibraryPoint{20.0, 20.0, 1};
    QVERIFY(ReadLibrary(LibraryBytes(devices))
                .error.contains(QStringLiteral("운전점 1과 %1").arg(kPoints + 1)));
}

void TestLibrary::badCsvRowsImportNothing_data() {
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QStringList>("messages");
    // The header is row 1, so the first data row is row 2.
    QTest::newRow("capacity not a number")
        << QByteArray("aircon,A,,35,35,1000,,,,,50\naircon,A,,35,50,1.2.3,,,,,50\n")
        << QStringList{"3행", "capacity_w \"1.2.3\""};
    // A quoted "250,5" is one field, but not a number in the file's form.
    QTest::newRow("decimal comma, quoted")
        << QByteArray("heater,H,,,,,,,,\"250,5\",\n") << QStringList{"2행", "power_w"};
    QTest::newRow("capacity at zero")
        << QByteArray("aircon,A,,35,35,0,,,,,50\n") << QStringList{"2행", "0보다 커야"};
    QTest::newRow("two capacities at one point")
        << QByteArray("aircon,A,,35,35,1000,,,,,50\naircon,A,,35,35,900,,,,,50\n")
        << QStringList{"3행", "같은 온도"};
    // The third row repeats the first with the same capacity and is not named; the fourth differs,
    // so it is named against the first.
    QTest::newRow("fourth point against the first")
        << QByteArray(
               "aircon,A,,35,35,1000,,,,,50\naircon,A,,35,50,800,,,,,50\n"
               "aircon,A,,35,35,1000,,,,,50\naircon,A,,35,35,900,,,,,50\n")
        << QStringList{"5행", "운전점 1과 4가 같은 온도"};
    QTest::newRow("heat exchanger at 0 W/K")
        << QByteArray("heat-exchanger,H,,,,,0,,,,\n") << QStringList{"2행", "비열출력"};
    QTest::newRow("unknown kind") << QByteArray("chiller,C,,,,,,,,100,\n")
                                  << QStringList{"2행", "chiller"};
    QTest::newRow("point half filled")
        << QByteArray("aircon,A,,35,,1000,,,,,50\n") << QStringList{"2행", "ti, tu, capacity_w"};
    // A W/K cell filled on a heater row belongs to another kind and is refused.
    QTest::newRow("column of another kind")
        << QByteArray("heater,H,,,,,12,,,100,\n") << QStringList{"2행", "specific_w_per_k"};
    QTest::newRow("heater twice") << QByteArray("heater,H,,,,,,,,100,\nheater,H,,,,,,,,200,\n")
                                  << QStringList{"3행", "2행"};
    QTest::newRow("makers differ")
        << QByteArray("aircon,A,X,35,35,1000,,,,,50\naircon,A,Y,35,50,800,,,,,50\n")
        << QStringList{"3행", "제조사"};
    QTest::newRow("quote left open")
        << QByteArray("heater,\"H,,,,,,,,100,\n") << QStringList{"2행", "따옴표"};
    // A good row before and after: every bad row is listed, none imported.
    QTest::newRow("two bad rows among good")
        << QByteArray(
               "heater,H1,,,,,,,,100,\nheater,H2,,,,,,,,x,\nheater,H3,,,,,,,,-1,\n"
               "heater,H4,,,,,,,,100,\n")
        << QStringList{"3행", "4행"};
}

void TestLibrary::badCsvRowsImportNothing() {
    QFETCH(QByteArray, rows);
    QFETCH(QStringList, messages);
    const LibraryCsvReading reading = readLibraryCsv(
        "kind,designation,maker,ti,tu,capacity_w,specific_w_per_k,airflow_free_m3h,"
        "airflow_filter_m3h,power_w,tu_max\n" +
        rows);
    QVERIFY(reading.devices.isEmpty());
    const QString errors = reading.errors.join('\n');
    for (const QString& m : messages) QVERIFY2(errors.contains(m), qPrintable(errors));
    // A file lacking the columns it needs gives errors even for a plain heater row.
    QVERIFY(!readLibraryCsv("kind,designation\nheater,H\n").errors.isEmpty());
}

// ---- the start-up note -----------------------------------------------------------------

void TestLibrary::startUpNoteNamesUnmatchedModelLines() {
    {
        TestApp t;
        Form1* form = t.start();
        // With the shipped ini file every model line matches, so there is no note to show.
        QVERIFY(form->lblStatusNote->isHidden());
        QVERIFY(form->lblStatusNote->text().isEmpty());
    }
    // One changed capacity, plus one air conditioner and one fan added to the model lines: three
    // lines without a match.
    QByteArray ini = shippedIni();
    ini.replace("VKA-1600AR=1600", "VKA-1600AR=1500");
    ini.replace("[Aircon-Model]", "[Aircon-Model]\nMYAC-1400=1450");
    ini.replace("VK-170=8", "VK-170=8\nMYFAN=9");
    TestApp t(ini);
    Form1* form = t.start();
    QVERIFY(!form->lblStatusNote->isHidden());
    QVERIFY2(form->lblStatusNote->text().contains("3개"), qPrintable(form->lblStatusNote->text()));
    QVERIFY(!form->lblStatusNote->toolTip().isEmpty());
    // The link shows the whole note.
    emit form->lblStatusNote->linkActivated("#");
    QCOMPARE(t.platform.messages.size(), 1);
    const QString note = t.platform.messages.first();
    for (const char* part : {"VKA-1600AR=1500", "\"VKA-1500BR\"", "MYAC-1400=1450", "MYFAN=9",
                             "능력 값에서 만듭니다", "장비 라이브러리"})
        QVERIFY2(note.contains(QString::fromUtf8(part)), qPrintable(note));
    // Lines shown as written, the variants of one capacity among them, are
    // not named.
    QVERIFY2(!note.contains("VKA-500AR") && !note.contains("VKA-1600BR"), qPrintable(note));
}

// ---- the windows ---------------------------------------------------------------------------

void TestLibrary::windowEditsAndProjectPicks() {
    Program p;
    // Nothing offered yet: the project window says so.
    QCOMPARE(p.w->cboCabDevice->count(), 1);
    QVERIFY(p.w->cboCabDevice->itemText(0).startsWith("기본 목록: VKA-"));
    p.w->cmdLibrary->click();
    frmLibrary* w = p.t.app->loadedWindow<frmLibrary>();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QString("장비 라이브러리"));
    QVERIFY(w->lblLibStatus->text().contains("비어"));

    w->cmdLibAdd->click();
    QCOMPARE(w->tblLibrary->rowCount(), 1);
    type(w->txtLibDesignation, "AC-1500");
    type(w->txtLibMaker, "Kälte GmbH");
    QVERIFY(w->tblLibPoints->isEnabled());
    QVERIFY(!w->txtLibSpecific->isEnabled());
    setCell(w->tblLibPoints, 0, 0, "35");
    setCell(w->tblLibPoints, 0, 1, "35");
    setCell(w->tblLibPoints, 0, 2, "1500");
    // Filling the last row adds a new empty row under it.
    QCOMPARE(w->tblLibPoints->rowCount(), 2);  // an empty row to write the next into
    setCell(w->tblLibPoints, 1, 0, "35");
    setCell(w->tblLibPoints, 1, 1, "50");
    setCell(w->tblLibPoints, 1, 2, "1200.5");
    type(w->txtLibTuMax, "55");
    // Column 4 of the device table shows whether the device can be used.
    QCOMPARE(w->tblLibrary->item(0, 4)->text(), QString("사용 가능"));
    w->saveNow();
    LibraryReading saved = ReadLibrary(readFileBytes(UserLibrary::filePath()));
    QVERIFY2(saved.devices, qPrintable(saved.error));
    QCOMPARE(saved.devices->size(), 1);
    const LibraryDevice& d = saved.devices->first();
    QCOMPARE(d.designation, QString("AC-1500"));
    QCOMPARE(d.maker, QString("Kälte GmbH"));
    QCOMPARE(d.points, (QList<LibraryPoint>{{35, 35, 1500}, {35, 50, 1200.5}}));
    QCOMPARE(d.tuMax, std::optional<double>(55));

    // The project window offers it at the cabinet's operating point.
    QCOMPARE(p.w->cboCabDevice->count(), 2);
    // The offer is taken at Tu 40: 1500 − 300 / 3 = 1400 W.
    QVERIFY2(p.w->cboCabDevice->itemText(1).startsWith("AC-1500 (Kälte GmbH) — 1400 W"),
             qPrintable(p.w->cboCabDevice->itemText(1)));
    QVERIFY(p.pick("AC-1500"));
    const CabinetEvaluation e = p.evaluation();
    QCOMPARE(e.answer.device->designation, QString("AC-1500"));
    QVERIFY(p.w->lblCabDevice->text().startsWith("선정 장비: AC-1500"));
    // Column 9 of the cabinet table shows the picked device.
    QCOMPARE(p.w->tblProjCabinets->item(0, 9)->text(), QString("AC-1500"));
    QVERIFY(p.session().modified());

    // An edit of the device reaches the project's copy and the answer.
    w->tblLibrary->setCurrentCell(0, 1);
    setCell(w->tblLibPoints, 1, 2, "1000");
    w->saveNow();
    QCOMPARE(p.session().project().library.first().points[1].capacity, 1000.0);
    // The edited capacity reaches the project's copy: 1500 − 500 / 3 ≈ 1333.3 W at Tu 40.
    QVERIFY(std::fabs(p.evaluation().answer.library->capacity - (1500 - 500.0 / 3)) < 1e-9);

    // Back to the built-in lists.
    QVERIFY(p.pick("기본 목록"));
    // Picking the built-in lists clears the project's pick.
    QVERIFY(!p.session().current().libraryDevice.picked());
    QVERIFY(!p.evaluation().answer.library);

    // Escape closes the window; the library stays saved.
    QTest::keyClick(w, Qt::Key_Escape);
    processDeferredDeletes();
    QVERIFY(!p.t.app->loadedWindow<frmLibrary>());
    QCOMPARE(ReadLibrary(readFileBytes(UserLibrary::filePath())).devices->size(), 1);
}

// Values with more digits than the program shows (an import's, say) stay
// whole when another value of the device is edited: every edit reads the
// cells and fields again.
void TestLibrary::windowKeepsEveryDigit() {
    // A capacity with 17 digits, and a Tu max of 0.1 + 0.2, which is not exactly 0.3.
    LibraryDevice exact = aircon("AC-X", {{35, 35, 1234.5678901234567}, {35, 50, 800}}, 0.1 + 0.2);
    Program p({exact});
    frmLibrary* w = p.t.app->showWindow<frmLibrary>();
    w->tblLibrary->setCurrentCell(0, 1);
    setCell(w->tblLibPoints, 1, 2, "700");
    type(w->txtLibMaker, "Maker");
    exact.points[1].capacity = 700;
    exact.maker = "Maker";
    QCOMPARE(w->devices(), QList<LibraryDevice>{exact});
    // The untouched cell still shows every digit after the other edits.
    QCOMPARE(w->tblLibPoints->item(0, 2)->text(), QString("1234.5678901234567"));
}

void TestLibrary::windowMarksBadInputAndKeepsTheLast() {
    Program p({grid(), aircon("AC-2", {{35, 35, 500}, {35, 50, 400}}, 50)});
    frmLibrary* w = p.t.app->showWindow<frmLibrary>();
    QCOMPARE(w->tblLibrary->rowCount(), 2);
    w->tblLibrary->setCurrentCell(0, 1);
    QCOMPARE(w->txtLibDesignation->text(), QString("AC-G"));
    // A number read in part, a capacity at zero, two capacities at one point.
    setCell(w->tblLibPoints, 0, 2, "1,5");
    QVERIFY(cellMarked(w->tblLibPoints, 0, 2));
    QCOMPARE(w->devices()[0].points, grid().points);
    setCell(w->tblLibPoints, 0, 2, "0");
    QVERIFY(cellMarked(w->tblLibPoints, 0, 2));
    setCell(w->tblLibPoints, 0, 2, "1000");
    QVERIFY(!cellMarked(w->tblLibPoints, 0, 2));
    // A fifth point at L35/L35 with another capacity is marked, and the status names the conflict.
    setCell(w->tblLibPoints, 4, 0, "35");
    setCell(w->tblLibPoints, 4, 1, "35");
    setCell(w->tblLibPoints, 4, 2, "999");
    QVERIFY(cellMarked(w->tblLibPoints, 4, 2));
    QVERIFY(w->lblLibStatus->text().contains("냉각 능력이 다릅니다"));
    QCOMPARE(w->devices()[0].points, grid().points);
    // Emptying every cell of the row drops the point again.
    setCell(w->tblLibPoints, 4, 2, "");
    setCell(w->tblLibPoints, 4, 1, "");
    setCell(w->tblLibPoints, 4, 0, "");
    QCOMPARE(w->devices()[0].points, grid().points);

    // Fields: text that is not one number, a designation used twice.
    type(w->txtLibTuMax, "55 °C");
    // A field that is not one number is styled and its tooltip repeats the text; the device keeps
    // its last good value of 55.
    QVERIFY(!w->txtLibTuMax->styleSheet().isEmpty());
    QVERIFY(w->txtLibTuMax->toolTip().contains("55 °C"));
    QCOMPARE(w->devices()[0].tuMax, std::optional<double>(55));
    // AC-2 is taken by the other device, so the field is marked and the designation stays AC-G.
    type(w->txtLibDesignation, "AC-2");
    QVERIFY(!w->txtLibDesignation->styleSheet().isEmpty());
    QCOMPARE(w->devices()[0].designation, QString("AC-G"));
    type(w->txtLibDesignation, "AC-G2");
    QVERIFY(w->txtLibDesignation->styleSheet().isEmpty());
    QCOMPARE(w->devices()[0].designation, QString("AC-G2"));

    // Another kind: the heat exchanger's W/K must be above zero.
    w->cboLibKind->setCurrentIndex(w->cboLibKind->findData("heat-exchanger"));
    // Changing the kind enables the W/K field and disables the points table.
    emit w->cboLibKind->activated(w->cboLibKind->currentIndex());
    QVERIFY(w->txtLibSpecific->isEnabled());
    QVERIFY(!w->tblLibPoints->isEnabled());
    type(w->txtLibSpecific, "-3");
    QVERIFY(!w->txtLibSpecific->styleSheet().isEmpty());
    QVERIFY(!w->devices()[0].specific);
    type(w->txtLibSpecific, "35.5");
    QCOMPARE(w->devices()[0].specific, std::optional<double>(35.5));

    // Duplicate and remove (asked first).
    w->cmdLibDuplicate->click();
    QCOMPARE(w->devices().size(), 3);
    // The copy is placed right after the original, under the original's name with a suffix added.
    QCOMPARE(w->devices()[1].designation, QString("AC-G2 복사"));
    // Answer 1 to the question cancels the removal; answer 0 confirms it.
    p.t.platform.questionAnswers.enqueue(1);  // 취소
    w->cmdLibRemove->click();
    QCOMPARE(w->devices().size(), 3);
    p.t.platform.questionAnswers.enqueue(0);
    w->cmdLibRemove->click();
    QCOMPARE(w->devices().size(), 2);
    // Leaving the window saves the library: two devices, the first with its 35.5 W/K.
    w->cmdLibExit->click();
    processDeferredDeletes();
    const LibraryReading saved = ReadLibrary(readFileBytes(UserLibrary::filePath()));
    QCOMPARE(saved.devices->size(), 2);
    QCOMPARE(saved.devices->first().specific, std::optional<double>(35.5));
}

void TestLibrary::windowImportsAndExports() {
    Program p({grid()});
    frmLibrary* w = p.t.app->showWindow<frmLibrary>();
    const QString good = p.t.userDir.filePath("maker.csv");
    writeFileBytes(good,
                   "kind,designation,maker,ti,tu,capacity_w,specific_w_per_k,airflow_free_m3h,"
                   "airflow_filter_m3h,power_w,tu_max\n"
                   "aircon,AC-G,,35,35,1100,,,,,55\naircon,AC-G,,35,50,900,,,,,55\n"
                   "heater,HT-1,,,,,,,,250,\n");
    p.t.platform.openAnswers.enqueue(good);
    w->cmdLibImport->click();
    QCOMPARE(w->devices().size(), 2);
    // A designation already in the library is replaced, not added again.
    QCOMPARE(w->devices()[0].points.first().capacity, 1100.0);  // replaced
    QVERIFY(w->lblLibStatus->text().contains("1개를 더하고 1개를 바꿨습니다"));

    const QString bad = p.t.userDir.filePath("bad.csv");
    writeFileBytes(
        bad,
        "kind,designation,maker,ti,tu,capacity_w,specific_w_per_k,airflow_free_m3h,"
        "airflow_filter_m3h,power_w,tu_max\nheater,HT-2,,,,,,,,100,\nheater,HT-3,,,,,,,,0,\n");
    p.t.platform.openAnswers.enqueue(bad);
    w->cmdLibImport->click();
    // One bad row (a power of 0 on row 3) imports nothing at all, not even the good row HT-2.
    QCOMPARE(w->devices().size(), 2);
    QCOMPARE(p.t.platform.messages.size(), 1);
    QVERIFY(p.t.platform.messages.first().contains("3행"));
    // The message names the row and the file's native path.
    QVERIFY(p.t.platform.messages.first().contains(QDir::toNativeSeparators(bad)));

    const QString out = p.t.userDir.filePath("out.csv");
    p.t.platform.saveAnswers.enqueue(out);
    w->cmdLibExport->click();
    const LibraryCsvReading back = readLibraryCsv(readFileBytes(out));
    // The exported file reads back as the window's devices.
    QCOMPARE(back.devices, w->devices());
}

// ---- the report ------------------------------------------------------------------------------

void TestLibrary::reportLine() {
    TestApp t;
    t.start();
    DesignTables tables = loadDesignTables(*t.app);
    tables.library = offerLibrary();
    Cabinet c = startUp();
    c.libraryDevice = {"AC-M", 1};
    const CabinetEvaluation e = evaluateCabinet(c, tables);
    const DesignReport r =
        designReportOf(*t.app, ProjectInfo{}, c, e, QDateTime::currentDateTime());
    // The report line gives AC-M's 1400 W at Ti 35 / Tu 40, and its 125 W margin.
    QCOMPARE(r.summary.libraryDevice,
             QString("선정 장비: AC-M (Kälte GmbH), 운전점 Ti 35 °C / Tu 40 °C에서 1400 W, 여유 "
                     "125 W (9.8 %)"));
    QCOMPARE(r.summary.model, QString("AC-M"));
    QVERIFY(r.summary.modelRating.contains("L35/L35"));
    QVERIFY(r.methods.join('\n').contains("선형 보간"));
    // Three units of a smaller one: the capacity is one unit's.
    c.libraryDevice = {"AC-S", 3};
    const DesignReport three = designReportOf(*t.app, ProjectInfo{}, c, evaluateCabinet(c, tables),
                                              QDateTime::currentDateTime());
    // With three units the capacity shown is one unit's 633 W, while the margin is for all three:
    // 3 · 633.3 − 1275 = 625 W, 49 %.
    QVERIFY2(three.summary.libraryDevice.startsWith("선정 장비: AC-S × 3, 운전점 Ti 35 °C / Tu 40 "
                                                    "°C에서 633 W (한 대), 여유 625 W (49 %)"),
             qPrintable(three.summary.libraryDevice));
    QCOMPARE(three.summary.model, QString("AC-S × 3"));
    // Without a pick, no such line.
    QVERIFY(designReportOf(*t.app, ProjectInfo{}, startUp(), evaluateCabinet(startUp(), tables),
                           QDateTime::currentDateTime())
                .summary.libraryDevice.isEmpty());
}

QTEST_MAIN(TestLibrary)
#include "tst_library.moc"
