#include "report/ReportChart.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "calc/AirconDiagram.h"
#include "calc/Fan2Nomogram.h"
#include "calc/NumberText.h"
#include "charts/ChartCanvas.h"
#include "charts/ChartState.h"
#include "charts/ChartWidgets.h"
#include "charts/frmAircon.h"
#include "charts/frmFan1.h"
#include "charts/frmFan2.h"
#include "kit/CabinetCoolApp.h"
#include "kit/MainWindow.h"
#include "kit/Widgets.h"
#include "report/PaperFont.h"
#include "report/ReportCalculation.h"

namespace {

// The main window as the report's calculation leaves it: the inputs as they
// stand, the surface and the results as the calculation writes them: what a
// chart window reads when the user opens it after that calculation. Nothing
// is written to it.
class CalculatedMainWindow final : public MainWindow {
public:
    CalculatedMainWindow(MainWindow& real, const MainCalculation& calculation)
        : m_real(real), m_calc(calculation) {}

    QWidget* widget() override { return m_real.widget(); }
    SelectionMode selectedMode() const override { return m_calc.input.mode; }
    void selectMode(SelectionMode) override {}
    void selectMaterial(int) override {}
    int selectedMaterial() const override { return m_real.selectedMaterial(); }
    QString fieldText(CabinetField field) const override {
        switch (field) {
            case CabinetField::SurfaceArea:
                return numberText(m_calc.area);
            case CabinetField::CoolingPower:
                return m_calc.resultText;
            case CabinetField::ModelName:
                return m_calc.modelName;
            case CabinetField::ModelCapacity:
                return m_calc.modelIndex ? numberText(m_calc.modelCapacity) : QString();
            default:
                break;
        }
        return m_real.fieldText(field);
    }
    void setFieldText(CabinetField, const QString&) override {}
    QList<QAbstractButton*> screenOnlyButtons() const override { return {}; }
    QString calculationFile() const override { return m_real.calculationFile(); }
    void setCalculationFile(const QString&) override {}
    bool inputsChangedSinceCalculation() const override { return false; }

private:
    MainWindow& m_real;
    const MainCalculation& m_calc;
};

// A part of a chart's drawing as its window lays it out, with what a chart
// state may change: its name, whether it is hidden, its place.
struct TemplatePart {
    ReportChart::Item item;  // Strokes: the canvas's line elements, none drawn yet
    QString name;            // the widget's object name
    int parent = -1;         // the part of the canvas it stands on; -1: the panel
    bool group = false;      // a canvas within the panel: drawn through its parts
    bool hidden = false;
    bool marker = false;
    QRect geometry;                  // in its parent
    QRect parentRect;                // parts outside their parent are not drawn
    QPointF parentAt;                // the parent's place in the panel
    QPoint origin;                   // marker: where its canvas's twips begin
    std::vector<QString> lineNames;  // Strokes: one per line element
};

// What the page draws of a chart window, kept as plain values. Built once
// for each kind of chart from its layout alone; every page fills it in.
struct ChartTemplate {
    QSizeF size;
    std::vector<TemplatePart> parts;
};

// The parts of `widget` (its line elements when it is a canvas, and its
// children, each at its place, in the order the window stacks them).
void collectParts(QWidget* widget, QPointF at, bool outline, int parent,
                  std::vector<TemplatePart>& parts) {
    using Item = ReportChart::Item;
    if (auto* canvas = qobject_cast<ChartCanvas*>(widget)) {
        TemplatePart part;
        part.parent = parent;
        part.item.kind = Item::Strokes;
        part.item.at = at;
        part.item.area = canvas->chartArea();
        part.item.strokes = canvas->strokes();
        part.item.outline = outline;
        for (const ChartLine* line : canvas->lines()) part.lineNames.push_back(line->name());
        parts.push_back(std::move(part));
    }
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child) continue;
        if (qobject_cast<QAbstractButton*>(child) || qobject_cast<QAbstractSlider*>(child))
            continue;
        TemplatePart part;
        part.name = child->objectName();
        part.parent = parent;
        part.hidden = child->isHidden();
        part.geometry = child->geometry();
        part.parentRect = widget->rect();
        part.parentAt = at;
        const QPointF place = at + QPointF(child->pos());
        part.item.at = place;
        if (qobject_cast<ChartCanvas*>(child)) {
            part.group = true;
            parts.push_back(std::move(part));
            collectParts(child, place, true, static_cast<int>(parts.size()) - 1, parts);
            continue;
        }
        if (const auto* label = qobject_cast<QLabel*>(child)) {
            if (qobject_cast<ChartMarker*>(child)) {
                part.marker = true;
                if (auto* canvas = qobject_cast<ChartCanvas*>(widget))
                    part.origin = canvas->originPixels();
            }
            Item& item = part.item;
            item.kind = Item::Label;
            item.font = label->font();
            item.color = label->palette().color(label->foregroundRole());
            item.flags = static_cast<int>(label->alignment());
            if (label->wordWrap()) item.flags |= Qt::TextWordWrap;
            const int m = label->margin();
            item.box = QRectF(label->contentsRect().adjusted(m, m, -m, -m));
            item.text = label->text();
        } else if (const auto* field = qobject_cast<QLineEdit*>(child)) {
            Item& item = part.item;
            item.kind = Item::Field;
            item.font = field->font();
            item.box = QRectF(QPointF(0, 0), QSizeF(field->size()));
            const Qt::Alignment horizontal = field->alignment() & Qt::AlignHorizontal_Mask;
            item.flags =
                static_cast<int>((horizontal ? horizontal : Qt::AlignLeft) | Qt::AlignVCenter);
            item.text = field->text();
        } else {
            continue;
        }
        parts.push_back(std::move(part));
    }
}

// A chart of a template filled in with chart states, as the window would
// show it after applying them.
class FilledChart {
public:
    explicit FilledChart(const ChartTemplate& t) : m_size(t.size), m_parts(t.parts) {}

    void apply(const ChartState& state) {
        for (const ChartState::FieldText& f : state.fields) {
            if (TemplatePart* part = find(f.field, ReportChart::Item::Field))
                part->item.text = f.text;
        }
        for (const ChartState::LineColor& c : state.colors) {
            if (ChartSegment* line = findLine(c.line)) line->color = c.color;
        }
        for (const ChartState::LineEnds& e : state.ends) {
            if (ChartSegment* line = findLine(e.line)) line->ends = e.ends;
        }
        for (const ChartSegment& s : state.segments) addSegment(s);
        for (const ChartState::MarkerPlace& m : state.markers) {
            for (TemplatePart& part : m_parts) {
                if (!part.marker || part.name != m.marker) continue;
                // As ChartCanvas::markerPixels places it: far positions bounded.
                part.geometry.moveTopLeft(part.origin + ChartCanvas::boundedOffset(m.position));
                part.item.at = part.parentAt + QPointF(part.geometry.topLeft());
                break;
            }
        }
        for (const QString& name : state.hidden) {
            for (TemplatePart& part : m_parts) {
                if (!part.name.isEmpty() && part.name == name) part.hidden = true;
            }
        }
    }

    // The text a field shows; empty for a field the chart does not have.
    QString text(const QString& field) const {
        for (const TemplatePart& part : m_parts) {
            if (part.item.kind == ReportChart::Item::Field && part.name == field)
                return part.item.text;
        }
        return {};
    }
    void setText(const QString& field, const QString& text) {
        if (TemplatePart* part = find(field, ReportChart::Item::Field)) part->item.text = text;
    }
    QSizeF size() const { return m_size; }

    // What the page draws, in the window's order: hidden parts, parts
    // outside their parent and everything on a canvas not drawn are left out.
    std::vector<ReportChart::Item> items() const {
        std::vector<ReportChart::Item> out;
        std::vector<bool> drawn(m_parts.size(), false);
        for (size_t i = 0; i < m_parts.size(); ++i) {
            const TemplatePart& part = m_parts[i];
            if (part.parent >= 0 && !drawn[static_cast<size_t>(part.parent)]) continue;
            if (part.item.kind == ReportChart::Item::Strokes && !part.group) {
                out.push_back(part.item);
                continue;
            }
            if (part.hidden || !part.geometry.intersects(part.parentRect)) continue;
            drawn[i] = true;
            if (!part.group) out.push_back(part.item);
        }
        return out;
    }

private:
    TemplatePart* find(const QString& name, ReportChart::Item::Kind kind) {
        for (TemplatePart& part : m_parts) {
            if (!part.group && part.item.kind == kind && part.name == name) return &part;
        }
        return nullptr;
    }
    // The first line element of that name, as ChartCanvas::line finds it.
    ChartSegment* findLine(const QString& name) {
        if (name.isEmpty()) return nullptr;
        for (TemplatePart& part : m_parts) {
            for (size_t k = 0; k < part.lineNames.size(); ++k) {
                if (part.lineNames[k] == name) return &part.item.strokes[k];
            }
        }
        return nullptr;
    }
    // As ChartCanvas::addSegment: an identical drawn segment before is dropped.
    void addSegment(const ChartSegment& s) {
        for (TemplatePart& part : m_parts) {
            if (part.item.kind != ReportChart::Item::Strokes || part.group) continue;
            std::vector<ChartSegment>& strokes = part.item.strokes;
            const auto first = strokes.begin() + static_cast<std::ptrdiff_t>(part.lineNames.size());
            const auto same = std::find_if(first, strokes.end(), [&](const ChartSegment& d) {
                return d.ends == s.ends && d.color == s.color && d.width == s.width;
            });
            if (same != strokes.end()) strokes.erase(same);
            strokes.push_back(s);
            return;
        }
    }
    QSizeF m_size;
    std::vector<TemplatePart> m_parts;
};

// Black on white, whatever the screen's colour scheme: paper is white.
QPalette paperPalette() {
    QPalette p(QColor(240, 240, 240));
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Window, Qt::white);
        p.setColor(g, QPalette::Base, Qt::white);
        p.setColor(g, QPalette::WindowText, Qt::black);
        p.setColor(g, QPalette::Text, Qt::black);
        p.setColor(g, QPalette::ButtonText, Qt::black);
    }
    return p;
}

// Lines drawn in the screen's text colour (light under a dark scheme) are
// drawn black on paper; the chart colours stay.
void putOnPaper(QWidget* window, ChartCanvas* canvas) {
    usePaperFont(window);
    const QColor screenText = window->palette().color(QPalette::WindowText);
    window->setPalette(paperPalette());
    if (screenText == QColor(Qt::black)) return;
    for (const ChartLine* line : canvas->lines()) {
        if (line->name().isEmpty() || line->color() != screenText) continue;
        canvas->line(line->name())->setColor(Qt::black);
    }
}

// A number as a chart's field shows it on paper, rounded as the report
// rounds its kind; `fixed`: with all its decimals, else as typed (an input's
// "28", not "28.0", as narrow as the window's field). The field keeps its
// text when it holds no number.
void roundField(FilledChart& chart, const QString& field, int decimals, bool fixed = true) {
    const std::optional<double> v = ParseWholeNumber(chart.text(field).toStdString());
    if (!v || !std::isfinite(*v)) return;
    chart.setText(field, fixed ? reportRounded(*v, decimals) : reportInput(*v, decimals));
}

// The number a chart's field holds, as the report rounds it, with its unit.
QString reading(const FilledChart& chart, const QString& field, QString (*format)(double)) {
    const std::optional<double> v = ParseWholeNumber(chart.text(field).toStdString());
    return v ? format(*v) : noValueText();
}
QString powerText(double v) { return reportPower(v); }
QString conductanceText(double v) { return reportConductance(v); }
QString differenceText(double v) { return reportDifference(v); }
QString areaText(double v) { return reportArea(v); }
QString plainText(double v) { return reportRounded(v, 1); }

// A caption of the window said right on paper: the chart reads a heat
// exchanger's capacity in W/K, not the wall's heat transfer coefficient.
void recaption(QWidget* panel, const QString& from, const QString& to) {
    for (QLabel* label : panel->findChildren<QLabel*>()) {
        if (label->text() != from) continue;
        const QRect before = label->geometry();
        label->setText(to);
        const QSize hint = label->sizeHint();
        // Right-aligned captions keep their right edge: a field follows them.
        if (to.endsWith(QLatin1Char(':'))) {
            label->setGeometry(before.right() + 1 - hint.width(), before.top(), hint.width(),
                               before.height());
        } else {
            label->resize(hint.expandedTo(before.size()));
        }
    }
}

// A label as the window paints it: its text in its font and colour, at its
// alignment in its box. Drawn with the page's painter rather than through
// QWidget::render, whose clipping loses text on a PDF page.
void drawLabel(QPainter& painter, const ReportChart::Item& item) {
    if (item.text.isEmpty()) return;
    painter.save();
    painter.setFont(item.font);
    painter.setPen(item.color);
    painter.drawText(item.box, item.flags, item.text);
    painter.restore();
}

// A field as a white box with a thin frame and its text; wider than on the
// screen where its text needs it, so that no number is cut on paper.
void drawField(QPainter& painter, const ReportChart::Item& item) {
    painter.save();
    painter.setFont(item.font);
    const QFontMetricsF fm(item.font, painter.device());
    const double pad = 3;
    QRectF box(QPointF(0, 0), item.box.size());
    const double needed = fm.horizontalAdvance(item.text) + 2 * pad + 2;
    if (needed > box.width()) box.setWidth(needed);
    painter.fillRect(box, Qt::white);
    QPen frame(QColor(110, 110, 110));
    frame.setWidthF(0.75);
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setPen(Qt::black);
    painter.drawText(box.adjusted(pad, 0, -pad, 0), item.flags, item.text);
    painter.restore();
}

void drawOutline(QPainter& painter, const QRectF& rect) {
    painter.save();
    QPen pen(QColor(96, 96, 96));
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
    painter.restore();
}

QString airconBandText(const AirconDiagram& d, double t2) {
    if (!d.band) return QStringLiteral("없음 (T2 = %1 ≥ 55 °C)").arg(reportNumber(t2));
    const int band = *d.band;
    if (band == 1) return QStringLiteral("T2 < 20 °C");
    const int low = 10 + 5 * band;  // band 2 is 20 to 25
    return QStringLiteral("%1 °C ≤ T2 < %2 °C").arg(low).arg(low + 5);
}

}  // namespace

ReportChart::~ReportChart() = default;

namespace {

// The chart windows' layouts as the page draws them, each built once from
// a window that is laid out and never loaded or shown; built again when the
// screen's text colour changes (lines drawn in it turn black on paper).
struct TemplateCache {
    QRgb screenText = 0;
    std::map<SelectionMode, ChartTemplate> charts;
};

TemplateCache*& templateCache() {
    static TemplateCache* cache = nullptr;
    return cache;
}

void dropTemplates() {
    delete templateCache();
    templateCache() = nullptr;
}

const QString kHeatCaption = QStringLiteral("3. 그래프 B점으로부터 수직선을 그어 열관류율을 구함.");
const QString kCapacityCaption =
    QStringLiteral("3. 그래프 B점으로부터 수직선을 그어 열교환 능력을 구함.");

ChartTemplate takeTemplate(QWidget* window, QWidget* panel, ChartCanvas* canvas) {
    putOnPaper(window, canvas);
    ChartTemplate t;
    t.size = QSizeF(panel->size());
    collectParts(panel, QPointF(0, 0), false, -1, t.parts);
    return t;
}

ChartTemplate buildTemplate(CabinetCoolApp& app, SelectionMode mode) {
    switch (mode) {
        case SelectionMode::Aircon: {
            frmAircon w(app, WindowBuild::LayoutOnly);
            return takeTemplate(&w, w.SSPanel1, w.SSPanel1);
        }
        case SelectionMode::Fan1: {
            frmFan1 w(app, WindowBuild::LayoutOnly);
            // Captions said right on paper: the chart reads a heat
            // exchanger's capacity in W/K, not the wall's coefficient.
            recaption(w.Frame1, QStringLiteral("열관류율 :"), QStringLiteral("열교환 능력 X :"));
            recaption(w.Frame1, QStringLiteral("W"), QStringLiteral("W/K"));
            recaption(w.Frame1, kHeatCaption, kCapacityCaption);
            return takeTemplate(&w, w.Frame1, w.Picture1);
        }
        case SelectionMode::Fan2: {
            frmFan2 w(app, WindowBuild::LayoutOnly);
            recaption(w.SSPanel1, QStringLiteral("W"), QStringLiteral("W/K"));
            recaption(w.SSPanel1, kHeatCaption, kCapacityCaption);
            return takeTemplate(&w, w.SSPanel1, w.SSPanel1);
        }
    }
    return {};
}

const ChartTemplate& chartTemplate(CabinetCoolApp& app, SelectionMode mode) {
    const QRgb screenText = QApplication::palette().color(QPalette::WindowText).rgba();
    TemplateCache*& cache = templateCache();
    if (cache && cache->screenText != screenText) dropTemplates();
    if (!cache) {
        cache = new TemplateCache;
        cache->screenText = screenText;
        // The fonts and colours it holds go with the application.
        static const bool once = [] {
            qAddPostRoutine(dropTemplates);
            return true;
        }();
        (void)once;
    }
    auto it = cache->charts.find(mode);
    if (it == cache->charts.end()) it = cache->charts.emplace(mode, buildTemplate(app, mode)).first;
    return it->second;
}

}  // namespace

std::unique_ptr<ReportChart> ReportChart::build(CabinetCoolApp& app, MainWindow& form,
                                                const MainCalculation& calc) {
    std::unique_ptr<ReportChart> chart(new ReportChart);
    const SelectionMode mode = calc.input.mode;
    chart->m_title =
        mode == SelectionMode::Aircon ? QStringLiteral("Cabinet Aircon - 내부 발열량 Diagram")
        : mode == SelectionMode::Fan1 ? QStringLiteral("Cabinet FAN - 반내발열량(Diagram)")
                                      : QStringLiteral("Cabinet FAN - 측정 온도로 측정(Diagram)");
    if (!calc.finite) {
        chart->m_notes << QStringLiteral(
            "입력값이 계산할 수 있는 범위를 벗어나 차트를 그리지 않았습니다.");
        return chart;
    }

    // The main window as the calculation leaves it: what the chart window
    // would read when the user opens it after this calculation.
    const CalculatedMainWindow standIn(form, calc);
    const QString area = standIn.fieldText(CabinetField::SurfaceArea);
    const HeatBalanceInput& in = calc.input;
    FilledChart c(chartTemplate(app, mode));
    ReportLines& r = chart->m_readings;

    // Every reading of a chart is what its lines give, not the calculation.
    const QString tag = QStringLiteral(" (도표 판독값, 참고)");
    switch (mode) {
        case SelectionMode::Aircon: {
            const double t1 = standIn.fieldValue(CabinetField::T1);
            const double t2 = standIn.fieldValue(CabinetField::T2);
            c.apply(airconChartState(t1, t2, area));
            const AirconDiagram d = CalcAirconDiagram(in.t1, in.t2);
            roundField(c, QStringLiteral("txtWW"), 1);
            roundField(c, QStringLiteral("txtyy2"), 1);
            roundField(c, QStringLiteral("txtSS"), 3);
            r << ReportLine{QStringLiteral("최고 외기 온도 T1 (표시선)"), reportTemperature(in.t1)}
              << ReportLine{QStringLiteral("희망 설정 온도 대역"), airconBandText(d, in.t2)}
              << ReportLine{QStringLiteral("선 값") + tag,
                            reading(c, QStringLiteral("txtyy2"), plainText)}
              << ReportLine{QStringLiteral("필요한 냉각 능력") + tag,
                            reading(c, QStringLiteral("txtWW"), powerText)};
            break;
        }
        case SelectionMode::Fan1: {
            // What the main window stores when it opens this chart.
            const double deltaT = in.t2 - in.t1;
            c.apply(fan1ChartState(area, in.internalHeat, deltaT));
            roundField(c, QStringLiteral("txtSS"), 3);
            roundField(c, QStringLiteral("txtXX"), 1);
            r << ReportLine{QStringLiteral("반내 발열량 P"),
                            reportInput(in.internalHeat, 1, ReportUnit::kWatt)}
              << ReportLine{QStringLiteral("온도 차 ΔT = T2 - T1"), reportDifference(deltaT)}
              << ReportLine{QStringLiteral("유효 방열 면적 S"),
                            reading(c, QStringLiteral("txtSS"), areaText)}
              << ReportLine{QStringLiteral("열교환기 정격 능력 X") + tag,
                            reading(c, QStringLiteral("txtXX"), conductanceText)};
            if (deltaT == 0)
                chart->m_notes << QStringLiteral("온도 차가 0이어서 점 A와 B를 구할 수 없습니다.");
            break;
        }
        case SelectionMode::Fan2: {
            const double measured = in.t4 - in.t3;
            const double deltaT = in.t2 - in.t1;
            const std::optional<Fan2Reading> band = ComputeFan2Y(deltaT, measured * -1);
            // Without a band there is no reading: none of an earlier opening is used.
            const double y = band ? band->y : 0;
            c.apply(fan2ChartState(measured, deltaT, y, area));
            ChartState page;
            if (band) {
                page.colors.push_back(
                    {QStringLiteral("Line%1").arg(band->bandLine), toQColor(kChartBlue)});
            } else {
                // The construction would stand on a reading that does not exist.
                for (int n = 48; n <= 52; ++n) {
                    page.ends.push_back(
                        {QStringLiteral("Line%1").arg(n), QLineF(-1e9, -1e9, -1e9, -1e9)});
                }
                page.hidden = {QStringLiteral("labelA"), QStringLiteral("labelB")};
                page.fields = {{QStringLiteral("txtXX0"), QString()},
                               {QStringLiteral("txtXX"), QString()}};
                chart->m_notes
                    << QStringLiteral(
                           "허용 온도 차 ΔT = %1가 차트의 온도 차 선(0 K 초과 40 K 이하) 밖이어서 "
                           "차트를 읽을 수 없습니다.")
                           .arg(reportDifference(deltaT));
            }
            c.apply(page);
            const bool sBand =
                band && SelectFan2SBand(ParseNumber(area.toStdString()),
                                        ParseNumber(c.text(QStringLiteral("txtYY")).toStdString()));
            r << ReportLine{QStringLiteral("측정 온도 차 T4 - T3"),
                            reading(c, QStringLiteral("txtDetaT"), differenceText)}
              << ReportLine{QStringLiteral("허용 온도 차 ΔT = T2 - T1"),
                            reading(c, QStringLiteral("txtdeltaT1"), differenceText)}
              << ReportLine{QStringLiteral("유효 방열 면적 S"),
                            reading(c, QStringLiteral("txtSS"), areaText)}
              << ReportLine{QStringLiteral("Y축 결과값 (점 A)") + tag,
                            band ? reading(c, QStringLiteral("txtYY"), plainText) : noValueText()}
              << ReportLine{QStringLiteral("최소값 (점 B)") + tag,
                            reading(c, QStringLiteral("txtXX0"), conductanceText)}
              << ReportLine{QStringLiteral("최대값") + tag,
                            reading(c, QStringLiteral("txtXX"), conductanceText)};
            if (band && !sBand)
                chart->m_notes << QStringLiteral(
                    "유효 방열 면적 S가 차트의 S 선(0 m² 초과 10 m² 이하) 밖이어서 "
                    "최소값과 최대값을 읽을 수 없습니다.");
            for (const char* f : {"txtDetaT", "txtdeltaT1"})
                roundField(c, QString::fromLatin1(f), 1, false);
            roundField(c, QStringLiteral("txtSS"), 3);
            for (const char* f : {"txtXX0", "txtXX"}) roundField(c, QString::fromLatin1(f), 1);
            break;
        }
    }
    chart->m_notes << QStringLiteral(
        "도표 판독값은 도표의 선과 눈금에서 읽은 근사값이어서, 식으로 계산한 위의 값과 다를 수 "
        "있습니다. 선정에는 계산값을 씁니다.");
    chart->m_size = c.size();
    chart->m_items = c.items();
    return chart;
}

QSizeF ReportChart::size() const { return m_size; }

QRectF ReportChart::drawnRect(const QRectF& target) const {
    const QSizeF natural = size();
    if (natural.isEmpty() || target.isEmpty()) return {};
    const double scale =
        std::min({1.0, target.width() / natural.width(), target.height() / natural.height()});
    const QSizeF drawn = natural * scale;
    return {target.left() + (target.width() - drawn.width()) / 2, target.top(), drawn.width(),
            drawn.height()};
}

void ReportChart::draw(QPainter& painter, const QRectF& target) const {
    const QRectF drawn = drawnRect(target);
    if (m_items.empty() || drawn.isEmpty()) return;
    painter.save();
    painter.translate(drawn.topLeft());
    painter.scale(drawn.width() / size().width(), drawn.height() / size().height());
    const QRectF panelRect(QPointF(0, 0), size());
    painter.setClipRect(panelRect);
    for (const Item& item : m_items) {
        painter.save();
        painter.translate(item.at);
        switch (item.kind) {
            case Item::Strokes:
                ChartCanvas::drawStrokes(painter, item.area, item.area, item.strokes);
                if (item.outline) drawOutline(painter, QRectF(item.area));
                break;
            case Item::Label:
                drawLabel(painter, item);
                break;
            case Item::Field:
                drawField(painter, item);
                break;
        }
        painter.restore();
    }
    painter.setClipping(false);
    QPen pen(QColor(96, 96, 96));
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(panelRect);
    painter.restore();
}
