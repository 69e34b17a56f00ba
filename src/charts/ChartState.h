#pragma once

#include <QColor>
#include <QLineF>
#include <QPointF>
#include <QString>
#include <optional>
#include <vector>

#include "charts/ChartCanvas.h"

class QWidget;

// What a chart shows for one set of inputs beyond its fixed drawing: the
// lines it colours or moves, the segments it draws, where its markers stand,
// what its fields say and which of its parts are hidden. One function per
// chart computes it; the chart window applies it to its widgets when it
// loads, and a page applies the same state to the chart's drawing without
// building a window. Parts are named as the window names its widgets and
// line elements.
struct ChartState {
    struct LineColor {
        QString line;
        QColor color;
    };
    struct LineEnds {
        QString line;
        QLineF ends;  // twips
    };
    struct MarkerPlace {
        QString marker;
        QPointF position;  // top-left corner, twips
    };
    struct FieldText {
        QString field;
        QString text;
    };
    struct ScrollValue {
        QString bar;
        int value = 0;
    };

    // In the order the window applies them: scroll bars (whose own signals
    // write to fields), fields, line colours and ends, segments, markers,
    // hidden parts.
    std::vector<ScrollValue> scrolls;
    std::vector<FieldText> fields;
    std::vector<LineColor> colors;
    std::vector<LineEnds> ends;
    std::vector<ChartSegment> segments;  // drawn as ChartCanvas::addSegment draws
    std::vector<MarkerPlace> markers;
    std::vector<QString> hidden;

    // Appends `later`, applied after this one.
    void append(const ChartState& later);
};

// The air-conditioner diagram for the maximum outside temperature T1 and the
// desired set temperature T2, with the main window's area text in its S box
// (none: the box keeps what it holds).
ChartState airconChartState(double t1, double t2, const std::optional<QString>& areaText);

// The fields of the box-fan nomogram 1 as it opens: the main window's area
// text and the internal heat P.
ChartState fan1FieldState(const QString& areaText, double internalHeat);
// Its drawing from the numbers its fields hold, with the temperature
// difference dT: the dT and S lines, the construction O-A-B-X, the two
// markers and X (which keeps its text when dT is 0), also given in `resultX`.
ChartState fan1DrawingState(double p, double s, double deltaT,
                            std::optional<double>* resultX = nullptr);
// Both, as the window computes them when it opens.
ChartState fan1ChartState(const QString& areaText, double internalHeat, double deltaT);

// The box-fan nomogram 2 as it opens from the measured difference T4 - T3,
// the permitted difference T2 - T1, the left panel's reading Y and the main
// window's area text: its fields, the highlighted S lines and the
// construction A-B-C. `emptyResults` is the text the result fields hold
// before the load writes them.
ChartState fan2ChartState(double measuredDeltaT, double deltaT, double readingY,
                          const QString& areaText, const QString& emptyResults = {});

// Applies `state` to a chart window's widgets found by name under `panel`
// and to the line elements of `canvas`.
void applyChartState(QWidget* panel, ChartCanvas* canvas, const ChartState& state);
