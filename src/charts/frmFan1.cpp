/*
 * Builds the window of box-fan nomogram 1 and draws its construction. A frame holds the fields,
 * captions and buttons, and inside it a canvas carries the fixed grid, the P axis, the base line
 * and the two markers. Loading first copies the main window's area text and the stored heat into
 * the fields (Result2). It then draws from the numbers those fields hold (Caldraw). The 계산 button
 * repeats only the drawing, so edits to txtPP or txtSS take effect there.
 */
#include "charts/frmFan1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "charts/ChartCanvas.h"
#include "charts/ChartKeys.h"
#include "charts/ChartState.h"
#include "charts/ChartWidgets.h"
#include "kit/CabinetCoolApp.h"
#include "kit/ScrollableClient.h"
#include "kit/Twips.h"
#include "kit/Widgets.h"

frmFan1::frmFan1(CabinetCoolApp& app, WindowBuild build)
    : QWidget(nullptr, kChartWindowFlags), m_app(app) {
    setObjectName(QStringLiteral("frmFan1"));
    setWindowTitle(QStringLiteral("Cabinet FAN - 반내발열량(Diagram)"));
    setFont(uiFont(9, false));
    // The design size, scrolling on a screen too small for it.
    buildLayout(makeScrollableClient(this, twipsSize(8415, 8055)));
    // Both buttons are created in buildLayout, so their connections must come after it.
    connect(cmdcaldraw, &QPushButton::clicked, this, &frmFan1::cmdcaldraw_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmFan1::cmdExit_Click);
    setUpFan1Keys(*this);

    // Laid out only: built ahead, or for a page that fills it in itself.
    if (build == WindowBuild::LayoutOnly) return;
    Form_Load();
}

void frmFan1::Form_Load() {
    // The order matters: Caldraw reads txtPP and txtSS, which Result2 has just filled.
    Result2();
    Caldraw();
}

void frmFan1::buildLayout(QWidget* client) {
    Frame1 = new QFrame(client);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Frame1->setGeometry(twipsRect(120, 0, 8175, 7935));
    QFrame* f = Frame1;

    Picture1 = new ChartCanvas(f, QStringLiteral("Picture1"), ChartCanvas::Origin::Contents);
    Picture1->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    Picture1->setGeometry(twipsRect(960, 600, 6195, 4455));
    setChartSurface(Picture1);
    buildFixedChart();

    txtPP = chartField(f, QStringLiteral("txtPP"), 2400, 5880, 495, 270, false);
    txtSS = chartField(f, QStringLiteral("txtSS"), 7200, 3840, 615, 270, false);
    txtXX = chartField(f, QStringLiteral("txtXX"), 4680, 7440, 660, 270, true);
    cmdcaldraw =
        makeButton(f, QStringLiteral("cmdcaldraw"), QStringLiteral("계산"), 6600, 6480, 1215, 495);
    cmdExit =
        makeButton(f, QStringLiteral("cmdExit"), QStringLiteral("Exit"), 6600, 7200, 1215, 495);

    chartLabel(f, QStringLiteral("1. 반내 발열량P"), 720, 5925, 1575, 255);
    chartLabel(f, QStringLiteral("(W)"), 3000, 5925, 345, 180);
    chartLabel(f, QStringLiteral("반내 열교환기 정격능력Q(W/K)"), 4800, 6000, 2895, 255);
    chartLabel(f, QStringLiteral("2. 그래프 A점으로부터 수평선을 그어 S와 교점B를 구함."), 720,
               6600, 5295, 255);
    chartLabel(f, QStringLiteral("3. 그래프 B점으로부터 수직선을 그어 열관류율을 구함."), 720, 7080,
               4935, 255);
    chartLabel(f, QStringLiteral("열관류율 :"), 3600, 7485, 975, 255);
    chartLabel(f, QStringLiteral("W"), 5400, 7515, 165, 180);
    verticalLabel(f, QStringLiteral("유효방열"), 7440, 2280, 255, 795);
    verticalLabel(f, QStringLiteral("면적"), 7440, 3120, 255, 345);
    chartLabel(f, QStringLiteral("S"), 7560, 3600, 135, 225);
    chartLabel(f, QStringLiteral("㎡"), 7920, 3840, 195, 180);

    // The heat axis runs leftwards from the common origin, the capacity axis rightwards.
    const struct {
        const char* text;
        int left;
    } heatLabels[] = {{"3500", 720},  {"3000", 1140}, {"2500", 1545}, {"2000", 1950},
                      {"1500", 2325}, {"1000", 2700}, {"500", 3120}};
    for (const auto& l : heatLabels) {
        // Four digits stand about their own width apart: a little tighter
        // spacing keeps neighbours from running into each other.
        QLabel* label = axisLabel(f, QString::fromLatin1(l.text), l.left, 5160, 8.25);
        // Tightens every letter gap by one pixel, then lets adjustSize shrink the label's box to
        // the narrower text.
        QFont font = label->font();
        font.setLetterSpacing(QFont::AbsoluteSpacing, -1);
        label->setFont(font);
        label->adjustSize();
    }
    axisLabel(f, QStringLiteral("0"), 3435, 5160);
    // Capacity labels 10 to 100 start at 3735 and step 360 twips. 100 is placed at 6960 rather
    // than the 6975 the step would give.
    for (int i = 1; i <= 10; ++i) {
        const int left = i == 10 ? 6960 : 3375 + 360 * i;
        axisLabel(f, QString::number(10 * i), left, 5160);
    }
    // Where each dT line and each S line leaves the canvas.
    const struct {
        const char* text;
        int left;
        int top;
    } lineLabels[] = {{"10", 2520, 360}, {"15", 2040, 360}, {"20", 1560, 360}, {"25", 1080, 360},
                      {"30", 720, 720},  {"35", 720, 1200}, {"40", 720, 1560}, {"10", 5880, 360},
                      {"9", 6120, 360},  {"8", 6360, 360},  {"7", 6600, 360},  {"6", 6840, 360},
                      {"5", 7080, 360},  {"4", 7200, 360},  {"3", 7200, 600},  {"2", 7200, 840},
                      {"1", 7200, 1080}, {"0", 7200, 1320}};
    for (const auto& l : lineLabels) axisLabel(f, QString::fromLatin1(l.text), l.left, l.top);

    // The markers start at 6240 and 6480 in canvas twips, right of the canvas's 6195-twip width,
    // until a drawing moves them.
    const ChartMarkerPair markers =
        addMarkerPair(Picture1, QStringLiteral("LabelAA"), {6240, 4800}, QStringLiteral("LabelBB"),
                      {6480, 4800}, {135, 150});
    LabelAA = markers.a;
    LabelBB = markers.b;
}

void frmFan1::buildFixedChart() {
    const QColor grey = toQColor(kChartGridGrey);
    const QColor black = toQColor(kChartBlack);
    // Eleven horizontal grid lines from 360 to 3960, 360 apart, across the 6120-twip chart width.
    for (int y = 360; y <= 3960; y += 360)
        Picture1->addLine(QString(), QLineF(0, y, 6120, y), grey);
    for (int k = 1; k <= 16; ++k) {
        if (k == 7) continue;  // the P axis stands there
        // Vertical lines at 360·k, from 360 to 5760, each running from the base line up to the
        // top.
        Picture1->addLine(QString(), QLineF(360 * k, 4320, 360 * k, 0), grey);
    }
    // The axes are drawn at y = 4320; the computed lines start 15 twips lower, at 4335.
    Picture1->addLine(QString(), QLineF(2520, 4320, 2520, 0), black);
    Picture1->addLine(QString(), QLineF(6120, 4320, 0, 4320), black);
}

void frmFan1::Result2() {
    // Without a main window the area text is empty.
    const QString area =
        m_app.mainWindow() ? m_app.mainWindow()->fieldText(CabinetField::SurfaceArea) : QString();
    applyChartState(Frame1, Picture1, fan1FieldState(area, m_app.fanValues().FanHeatP));
}

void frmFan1::Caldraw() {
    std::optional<double> x;
    applyChartState(
        Frame1, Picture1,
        fan1DrawingState(fieldNumber(txtPP), fieldNumber(txtSS), m_app.fanValues().FanDeltaT, &x));
    // When the drawing yields no X (dT of 0), ResultX keeps its last value, which starts at 0.
    if (x) m_resultX = *x;
}

void frmFan1::cmdcaldraw_Click() { Caldraw(); }

void frmFan1::cmdExit_Click() { m_app.unloadWindow(this); }
