/*
 * Turns chart inputs into ChartState lists and applies them to a chart window's widgets. Each
 * per-chart function calls a computation from the calc layer. It then records, by widget or line
 * name, what to colour, move, draw, write or hide. applyChartState walks the lists in a fixed
 * category order and looks each name up under the panel or on the canvas. fan1ChartState does what
 * frmFan1 does on load: it writes the fields, then draws from the numbers read back from them, so
 * a page gets the same picture without a window.
 */
#include "charts/ChartState.h"

#include <QLineEdit>
#include <QScrollBar>
#include <optional>
#include <variant>

#include "calc/AirconDiagram.h"
#include "calc/ChartGeometry.h"
#include "calc/Fan1Nomogram.h"
#include "calc/Fan2Nomogram.h"
#include "calc/NumberText.h"
#include "charts/ChartWidgets.h"
#include "kit/Widgets.h"

namespace {

// A number as the window's field gives it to the drawing: its text read back.
double asField(const QString& text) { return ParseNumber(text.toStdString()); }

}  // namespace

// Each list is concatenated on its own, so the later state's items come after this one's within
// each category, not after all categories. Fields are applied in vector order, so a later text for
// the same field replaces an earlier one.
void ChartState::append(const ChartState& later) {
    scrolls.insert(scrolls.end(), later.scrolls.begin(), later.scrolls.end());
    fields.insert(fields.end(), later.fields.begin(), later.fields.end());
    colors.insert(colors.end(), later.colors.begin(), later.colors.end());
    ends.insert(ends.end(), later.ends.begin(), later.ends.end());
    segments.insert(segments.end(), later.segments.begin(), later.segments.end());
    markers.insert(markers.end(), later.markers.begin(), later.markers.end());
    hidden.insert(hidden.end(), later.hidden.begin(), later.hidden.end());
}

ChartState airconChartState(double t1, double t2, const std::optional<QString>& areaText) {
    ChartState s;
    const AirconDiagram d = CalcAirconDiagram(t1, t2);
    // A line is highlighted blue and the line value written to txtyy2 only when there is a band;
    // otherwise both keep what they showed. The capacity in txtWW is written in every case.
    if (d.band) {
        s.colors.push_back({chartLineName(d.highlightedLine), toQColor(kChartBlue)});
        s.fields.push_back({QStringLiteral("txtyy2"), numberText(*d.lineValue)});
    }
    s.fields.push_back({QStringLiteral("txtWW"), numberText(d.capacity)});
    // The marker line of T1 across the whole height of the capacity axis.
    s.ends.push_back({QStringLiteral("Line51"), QLineF(d.markerX, 6480, d.markerX, 700)});
    // The area box is filled as in the fan charts, so that no captioned box stands empty.
    if (areaText) s.fields.push_back({QStringLiteral("txtSS"), *areaText});
    return s;
}

ChartState fan1FieldState(const QString& areaText, double internalHeat) {
    ChartState s;
    s.fields.push_back({QStringLiteral("txtSS"), areaText});
    s.fields.push_back({QStringLiteral("txtPP"), numberText(internalHeat)});
    return s;
}

ChartState fan1DrawingState(double p, double s, double deltaT, std::optional<double>* resultX) {
    ChartState state;
    const Fan1Drawing drawing = ::Caldraw(p, s, deltaT);
    // Each drawing operation becomes either a segment, drawn at width 1 in its own colour, or a
    // marker move. Marker A maps to LabelAA and any other marker to LabelBB; any other alternative
    // adds nothing.
    for (const Fan1Operation& op : drawing.operations) {
        if (const auto* line = std::get_if<Fan1Line>(&op)) {
            state.segments.push_back(
                {QLineF(line->x1, line->y1, line->x2, line->y2), toQColor(line->color), 1});
        } else if (const auto* move = std::get_if<Fan1MarkerMove>(&op)) {
            state.markers.push_back({move->marker == Fan1Marker::A ? QStringLiteral("LabelAA")
                                                                   : QStringLiteral("LabelBB"),
                                     QPointF(move->left, move->top)});
        }
    }
    // Without X (a temperature difference of 0) the field keeps what it showed.
    if (resultX) *resultX = drawing.resultX;
    // The out-parameter is assigned even when X is empty, so the caller sees nullopt for a drawing
    // without X. Only a present X reaches txtXX.
    if (drawing.resultX)
        state.fields.push_back({QStringLiteral("txtXX"), numberText(*drawing.resultX)});
    return state;
}

ChartState fan1ChartState(const QString& areaText, double internalHeat, double deltaT) {
    ChartState state = fan1FieldState(areaText, internalHeat);
    // The heat goes through numberText and back, and the area through the parser. So the drawing
    // uses the same numbers frmFan1::Caldraw would read from txtPP and txtSS after fan1FieldState
    // wrote them.
    state.append(fan1DrawingState(asField(numberText(internalHeat)), asField(areaText), deltaT));
    return state;
}

ChartState fan2ChartState(double measuredDeltaT, double deltaT, double readingY,
                          const QString& areaText, const QString& emptyResults) {
    ChartState s;
    // The reading Y is worked with, never shown.
    s.hidden = {QStringLiteral("txtYY"), QStringLiteral("lblYY")};
    // A value beyond a scroll bar's range stands at the nearer end; the field
    // beside it shows the exact number.
    s.scrolls.push_back({QStringLiteral("HScroll1"), RoundChartCoordinate(measuredDeltaT)});
    s.scrolls.push_back({QStringLiteral("VScroll1"), RoundChartCoordinate(deltaT)});
    const QString measuredText = numberText(measuredDeltaT);
    // applyChartState handles scroll bars first, and in frmFan2 their change signals write their
    // rounded value into txtDetaT and txtdeltaT1. These exact texts are applied afterwards and
    // overwrite that.
    s.fields.push_back({QStringLiteral("txtDetaT"), measuredText});
    s.fields.push_back({QStringLiteral("txtdeltaT1"), numberText(deltaT)});
    s.fields.push_back({QStringLiteral("txtSS"), areaText});
    const QString yText = numberText(readingY);
    s.fields.push_back({QStringLiteral("txtYY"), yText});
    // Y is taken from its shown text, so the band choice and the construction use the same number
    // the hidden field holds.
    const double y = asField(yText);

    // Both results start as the text the result fields already hold. With no band, neither field
    // is written and no line is coloured, but the construction below still runs on whatever number
    // that text parses to.
    QString minimumText = emptyResults;
    QString maximumText = emptyResults;
    if (const std::optional<Fan2SBand> band = SelectFan2SBand(asField(areaText), y)) {
        minimumText = QString::fromStdString(band->minimumText);
        maximumText = QString::fromStdString(band->maximumText);
        s.fields.push_back({QStringLiteral("txtXX0"), minimumText});
        s.fields.push_back({QStringLiteral("txtXX"), maximumText});
        for (int n : band->highlighted) s.colors.push_back({chartLineName(n), toQColor(kChartRed)});
    }

    const Fan2Construction c = ComputeFan2Construction(asField(measuredText), y,
                                                       asField(minimumText), asField(maximumText));
    s.scrolls.push_back({QStringLiteral("HScroll2"), c.hScroll2});
    for (int i = 0; i < 5; ++i) {
        const Fan2Segment& seg = c.segments[static_cast<size_t>(i)];
        s.ends.push_back(
            {chartLineName(48 + i), QLineF(seg.from.x, seg.from.y, seg.to.x, seg.to.y)});
    }
    s.markers.push_back({QStringLiteral("labelA"), QPointF(c.markerA.x, c.markerA.y)});
    s.markers.push_back({QStringLiteral("labelB"), QPointF(c.markerB.x, c.markerB.y)});
    return s;
}

// Every lookup is by name, and a widget or line missing from panel or canvas is skipped without
// error. findChild searches all descendants, so fields and markers may sit inside nested children
// of panel, as frmFan1's markers sit inside its canvas.
void applyChartState(QWidget* panel, ChartCanvas* canvas, const ChartState& state) {
    for (const ChartState::ScrollValue& s : state.scrolls) {
        if (auto* bar = panel->findChild<QScrollBar*>(s.bar)) bar->setValue(s.value);
    }
    for (const ChartState::FieldText& f : state.fields) {
        if (auto* field = panel->findChild<QLineEdit*>(f.field)) field->setText(f.text);
    }
    for (const ChartState::LineColor& c : state.colors) {
        if (ChartLine* line = canvas->line(c.line)) line->setColor(c.color);
    }
    for (const ChartState::LineEnds& e : state.ends) {
        if (ChartLine* line = canvas->line(e.line)) line->setEnds(e.ends.p1(), e.ends.p2());
    }
    for (const ChartSegment& s : state.segments) canvas->addSegment(s.ends, s.color, s.width);
    // Markers are found under panel but placed through the canvas, since their positions are in
    // canvas twips.
    for (const ChartState::MarkerPlace& m : state.markers) {
        if (auto* marker = panel->findChild<ChartMarker*>(m.marker))
            canvas->moveMarker(marker, m.position);
    }
    for (const QString& name : state.hidden) {
        if (auto* widget = panel->findChild<QWidget*>(name)) widget->setVisible(false);
    }
}
