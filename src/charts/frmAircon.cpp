/*
 * Builds the air-conditioner chart window and fills it once. The constructor lays out a canvas
 * that also serves as the panel for every field, label and marker. It draws the fixed grid and the
 * eight set-temperature lines, and parks the green marker line Line51 outside the canvas. Unless
 * the window is built layout-only, Form_Load then reads T1, T2 and the area text from the main
 * window, turns them into a ChartState and applies it. Exit hands the window back to the app to
 * unload.
 */
#include "charts/frmAircon.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "calc/ChartGeometry.h"
#include "charts/ChartCanvas.h"
#include "charts/ChartKeys.h"
#include "charts/ChartState.h"
#include "charts/ChartWidgets.h"
#include "kit/CabinetCoolApp.h"
#include "kit/ScrollableClient.h"
#include "kit/Twips.h"
#include "kit/Widgets.h"

namespace {

// The temperature marker waits right of the panel until the load places it.
constexpr int kParkedX = 9000;

}  // namespace

frmAircon::frmAircon(CabinetCoolApp& app, WindowBuild build)
    : QWidget(nullptr, kChartWindowFlags), m_app(app) {
    setObjectName(QStringLiteral("frmAircon"));
    setWindowTitle(QStringLiteral("Cabinet Aircon - 내부 발열량 Diagram"));
    setFont(uiFont(9, false));
    // The design size, scrolling on a screen too small for it.
    buildLayout(makeScrollableClient(this, twipsSize(8610, 8955)));
    // The button exists only after buildLayout, so the connection must come after it.
    connect(cmdExit, &QPushButton::clicked, this, &frmAircon::cmdExit_Click);
    setUpAirconKeys(*this);

    // Laid out only: built ahead, or for a page that fills it in itself.
    if (build == WindowBuild::LayoutOnly) return;
    Form_Load();
}

void frmAircon::buildLayout(QWidget* client) {
    SSPanel1 = new ChartCanvas(client, QStringLiteral("SSPanel1"), ChartCanvas::Origin::Widget);
    SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SSPanel1->setLineWidth(2);
    setChartSurface(SSPanel1);
    SSPanel1->setGeometry(twipsRect(0, 0, 8535, 8895));
    ChartCanvas* p = SSPanel1;
    buildFixedChart();

    // Outside-temperature labels 20 to 60 in steps of 5. Each box starts 120 twips left of its
    // grid line; for example, k = 8 puts "60" at 6480 beside the line at 6600.
    for (int k = 0; k <= 8; ++k) {
        chartLabel(p, QString::number(20 + 5 * k), 720 + 720 * k, 6600, 255, 255, false);
    }
    // Capacity labels 3400 down to 600, each 120 twips above its grid line. For example, j = 7
    // puts "600" at 5640 for the line at 5760; the bottom line at 6480 gets no label.
    for (int j = 0; j <= 7; ++j) {
        chartLabel(p, QString::number(3400 - 400 * j), 360, 600 + 720 * j, 435, 255, false);
    }
    const struct {
        const char* text;
        int top;
    } setLabels[] = {{"55", 3960}, {"50", 4120}, {"45", 4320}, {"40", 4500},
                     {"35", 4680}, {"30", 4860}, {"25", 5060}, {"20", 5250}};
    for (const auto& l : setLabels)
        chartLabel(p, QString::fromLatin1(l.text), 6720, l.top, 255, 135, false, 8.25);

    // Four pixels further left than its 255-twip box would stand: the 12-point
    // letters are wider than the box and would touch the capacity labels.
    verticalLabel(p, QStringLiteral("냉각능력"), 60, 2760, 255, 1035, true, 12);
    chartLabel(p, QStringLiteral("최고외기온도"), 2880, 6960, 1695, 255, true, 12);
    verticalLabel(p, QStringLiteral("반내희망설정온도"), 7080, 3720, 255, 2115, true, 12);
    verticalLabel(p, QStringLiteral("유효방열"), 7800, 2160, 255, 795);
    verticalLabel(p, QStringLiteral("면적"), 7800, 3000, 255, 345);
    chartLabel(p, QStringLiteral("S"), 7815, 3480, 135, 225);
    QLabel* areaUnit = chartLabel(p, QStringLiteral("㎡"), 8160, 3720, 195, 180);
    chartLabel(p, QStringLiteral("필요한 냉각 능력"), 960, 7560, 1575, 255, false);

    const ChartMarkerPair markers =
        addMarkerPair(p, QStringLiteral("labelA"), {7680, 5280}, QStringLiteral("labelB"),
                      {7920, 5280}, {135, 145});
    labelA = markers.a;
    labelB = markers.b;

    txtSS = chartField(p, QStringLiteral("txtSS"), 7560, 3720, 615, 270, false);
    // The unit's box begins inside the field's frame.
    fitLabelsBetween(txtSS, {areaUnit}, nullptr);
    txtWW = chartField(p, QStringLiteral("txtWW"), 1200, 7920, 855, 375, false);
    txtyy2 = chartField(p, QStringLiteral("txtyy2"), 4080, 7920, 615, 375, false);
    cmdExit =
        makeButton(p, QStringLiteral("cmdExit"), QStringLiteral("Exit"), 6000, 7080, 1215, 495);
}

void frmAircon::buildFixedChart() {
    ChartCanvas* p = SSPanel1;
    const QColor grey = toQColor(kChartGridGrey);
    // Outside temperature 20 to 60 across, cooling capacity 3400 down to 200.
    for (int k = 0; k <= 8; ++k)
        p->addLine(QString(), QLineF(840 + 720 * k, 6480, 840 + 720 * k, 720), grey);
    for (int j = 0; j <= 8; ++j)
        p->addLine(QString(), QLineF(840, 720 + 720 * j, 6600, 720 + 720 * j), grey);

    // The set-temperature lines take the canvas's text colour rather than a fixed black.
    const QColor black = p->palette().color(QPalette::WindowText);
    const struct {
        int number;
        QLineF ends;
    } lines[] = {
        {34, {840, 2940, 6600, 4140}}, {33, {840, 3120, 6615, 4330}}, {32, {840, 3300, 6600, 4510}},
        {31, {840, 3480, 6600, 4690}}, {30, {840, 3640, 6600, 4870}}, {29, {840, 3840, 6600, 5070}},
        {28, {840, 4005, 6600, 5260}}, {27, {840, 4200, 6600, 5450}},
    };
    for (const auto& l : lines) p->addLine(chartLineName(l.number), l.ends, black);
    // At x 9000 the line stands right of the canvas's 8535-twip width, so it stays out of sight
    // until a load moves it to T1.
    p->addLine(QStringLiteral("Line51"), QLineF(kParkedX, 6480, kParkedX, 700),
               toQColor(kChartDarkGreen), 3);
}

void frmAircon::Form_Load() {
    const MainWindow* form = m_app.mainWindow();
    // Without a main window both temperatures are 0 and no area text is passed, so txtSS keeps its
    // text.
    const double t1 = form ? form->fieldValue(CabinetField::T1) : 0;
    const double t2 = form ? form->fieldValue(CabinetField::T2) : 0;
    const ChartState state = airconChartState(
        t1, t2,
        form ? std::optional<QString>(form->fieldText(CabinetField::SurfaceArea)) : std::nullopt);
    // The canvas is passed as both panel and canvas because it also holds the fields and markers.
    applyChartState(SSPanel1, SSPanel1, state);
}

void frmAircon::cmdExit_Click() { m_app.unloadWindow(this); }
