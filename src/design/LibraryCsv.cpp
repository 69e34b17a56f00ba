/*
 * Reads and writes the device library as CSV under a header naming the columns of
 * kLibraryCsvColumns, with one row per device, or one per rating point for an air conditioner.
 * readLibraryCsv splits the text into rows, checks the header, and checks each row against its
 * kind. It merges air-conditioner rows of the same designation into one device whose points are
 * checked against each other, and it gathers every row's reasons with file line numbers. It
 * returns devices only when no row failed. libraryCsvBytes writes the same layout back, with
 * numbers in exact form, so that reading the output gives the same devices.
 */
#include "design/LibraryCsv.h"

#include <QHash>
#include <cmath>

#include "calc/NumberText.h"

namespace {

struct CsvRow {
    // The row's starting line, kept for error messages; a quoted field may carry the row over
    // several lines.
    int line = 0;  // 1-based, in the file
    QStringList fields;
};

// Splits the text into rows of fields: a field in double quotes may hold
// commas, line breaks and doubled quotes. `error` names the first line of an
// unterminated quote.
QList<CsvRow> splitCsv(const QString& text, QString* error) {
    QList<CsvRow> rows;
    CsvRow row;
    QString field;
    bool quoted = false, fieldQuoted = false;
    int line = 1;
    row.line = 1;
    int quoteLine = 0;
    // Unquoted fields are trimmed and quoted ones kept as written, so spaces are kept only inside
    // quotes.
    auto endField = [&]() {
        row.fields << (fieldQuoted ? field : field.trimmed());
        field.clear();
        fieldQuoted = false;
    };
    auto endRow = [&]() {
        endField();
        // A row of one empty field (an empty or all-space line) is dropped; the line count still
        // moves past it.
        const bool blank = row.fields.size() == 1 && row.fields[0].isEmpty();
        if (!blank) rows << row;
        row = CsvRow{};
        row.line = line;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Inside quotes a doubled quote is one literal quote and a single quote closes the field.
        // Commas and newlines are kept as text, and each newline still raises line.
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == QLatin1Char('\n')) ++line;
                field += c;
            }
        } else if (c == QLatin1Char('"') && field.trimmed().isEmpty()) {
            // A quote opens a quoted field when only spaces come before it in the field; they are
            // cleared, so  "x" reads as x.
            quoted = fieldQuoted = true;
            field.clear();
            quoteLine = line;
        } else if (c == QLatin1Char(',')) {
            endField();
        } else if (c == QLatin1Char('\n')) {
            ++line;
            endRow();
        } else if (c != QLatin1Char('\r')) {
            // Carriage returns outside quotes are dropped, so CRLF and LF line ends split rows
            // alike.
            field += c;
        }
    }
    // An unclosed quote yields no rows at all, only the line where it opened.
    if (quoted) {
        *error = QStringLiteral("%1행: 따옴표가 닫히지 않았습니다.").arg(quoteLine);
        return {};
    }
    // Always ends the last row; after a trailing newline that row is one empty field and is
    // dropped.
    endRow();
    return rows;
}

// A field is quoted when it holds a comma, quote or line break, or starts or ends with spaces that
// splitCsv would trim. " a" becomes " a" in quotes, and say "hi" becomes "say ""hi""" with each
// inner quote doubled.
QString csvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')) &&
        text.trimmed() == text)
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Exact, so that an exported library imports as it was.
QString numberField(const std::optional<double>& v) {
    // An absent value writes an empty field, which readLibraryCsv reads back as absent.
    return v ? QString::fromStdString(ExactNumberText(*v)) : QString();
}

}  // namespace

LibraryCsvReading readLibraryCsv(const QByteArray& bytes) {
    LibraryCsvReading reading;
    QByteArray data = bytes;
    // The UTF-8 byte-order mark is removed before decoding so it does not join the first header
    // name.
    if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);
    const QString text = QString::fromUtf8(data);
    // Invalid UTF-8 decodes to U+FFFD. The text is refused only when the raw bytes hold no encoded
    // U+FFFD (EF BF BD), so a file that holds that character itself is read.
    if (text.contains(QChar::ReplacementCharacter) && !data.contains("\xEF\xBF\xBD")) {
        reading.errors << QStringLiteral("UTF-8 텍스트가 아닙니다.");
        return reading;
    }
    QString error;
    const QList<CsvRow> rows = splitCsv(text, &error);
    if (!error.isEmpty()) {
        reading.errors << error;
        return reading;
    }
    if (rows.isEmpty()) {
        reading.errors << QStringLiteral("머리글 행이 없습니다.");
        return reading;
    }
    // The header: every column named once.
    QHash<QString, int> column;
    // Header names are trimmed and lower-cased. QHash::insert overwrites, so a name given twice
    // maps to its last column.
    for (int i = 0; i < rows[0].fields.size(); ++i)
        column.insert(rows[0].fields[i].trimmed().toLower(), i);
    QStringList missing;
    // Every missing column is named in one message rather than only the first.
    for (const QString& name : kLibraryCsvColumns)
        if (!column.contains(name)) missing << name;
    if (!missing.isEmpty()) {
        reading.errors << QStringLiteral("%1행 (머리글): 열 %2이(가) 없습니다.")
                              .arg(rows[0].line)
                              .arg(missing.join(QStringLiteral(", ")));
        return reading;
    }

    QList<LibraryDevice> devices;
    QList<int> firstLine;  // each device's first row
    // Looked up, not searched: a file may hold many thousands of rows.
    QHash<QString, qsizetype> byDesignation;
    QList<LibraryPointIndex> pointsOf;  // each device's points by temperatures
    for (qsizetype r = 1; r < rows.size(); ++r) {
        const CsvRow& row = rows[r];
        // Every name looked up here is one of kLibraryCsvColumns, which the header check above
        // made present; a row shorter than the header reads its missing fields as empty.
        const auto field = [&](const QString& name) {
            const int i = column.value(name);
            return i < row.fields.size() ? row.fields[i] : QString();
        };
        // Collects every reason this row fails, so one message reports them all.
        QStringList why;
        // An empty field is absent and not an error. Text that does not parse, or parses to an
        // infinite or NaN value, adds a reason and also counts as absent.
        const auto numberOf = [&](const QString& name) -> std::optional<double> {
            const QString t = field(name);
            if (t.isEmpty()) return std::nullopt;
            const std::optional<double> v = ParseWholeNumber(t.toStdString());
            if (!v || !std::isfinite(*v)) {
                why << QStringLiteral("%1 \"%2\"이(가) 수가 아닙니다").arg(name, t);
                return std::nullopt;
            }
            return v;
        };
        // Extra fields are reported but still read by column.
        if (row.fields.size() > rows[0].fields.size())
            why << QStringLiteral("열이 머리글보다 많습니다 (%1개)").arg(row.fields.size());
        const QString kind = field(QStringLiteral("kind"));
        const QString designation = field(QStringLiteral("designation"));
        // An unknown kind is reported, and the other-kind column checks below are skipped for it.
        if (!kLibraryKinds.contains(kind))
            why << QStringLiteral(
                       "kind \"%1\"은(는) aircon, heat-exchanger, filter-fan, heater 중 "
                       "하나여야 합니다")
                       .arg(kind);
        if (designation.isEmpty()) why << QStringLiteral("designation이 비어 있습니다");
        LibraryDevice d;
        d.kind = kind;
        d.designation = designation;
        d.maker = field(QStringLiteral("maker"));
        const auto ti = numberOf(QStringLiteral("ti"));
        const auto tu = numberOf(QStringLiteral("tu"));
        const auto capacity = numberOf(QStringLiteral("capacity_w"));
        d.specific = numberOf(QStringLiteral("specific_w_per_k"));
        d.flowFree = numberOf(QStringLiteral("airflow_free_m3h"));
        d.flowFilter = numberOf(QStringLiteral("airflow_filter_m3h"));
        d.power = numberOf(QStringLiteral("power_w"));
        d.tuMax = numberOf(QStringLiteral("tu_max"));
        const bool aircon = kind == QLatin1String("aircon");
        // An air-conditioner row gives one point only when ti, tu and capacity_w all parse. Any of
        // the three given alone, or given as text that did not parse, is an error. A row with all
        // three empty is valid and adds no point, for a device whose points come on later rows.
        if (aircon) {
            // A row without a point keeps a device whose points are still to
            // come.
            if (ti && tu && capacity)
                d.points << LibraryPoint{*ti, *tu, *capacity};
            else if (ti || tu || capacity || !field(QStringLiteral("ti")).isEmpty() ||
                     !field(QStringLiteral("tu")).isEmpty() ||
                     !field(QStringLiteral("capacity_w")).isEmpty())
                why << QStringLiteral("에어컨 행에는 ti, tu, capacity_w가 모두 있어야 합니다");
        } else if (ti || tu || capacity || d.tuMax) {
            // Other kinds may not carry any of the air-conditioner columns.
            why << QStringLiteral("ti, tu, capacity_w, tu_max는 에어컨에만 씁니다");
        }
        // A column of another kind stays empty.
        const std::pair<const char*, bool> others[] = {
            {"specific_w_per_k", d.specific && kind != QLatin1String("heat-exchanger")},
            {"airflow_free_m3h", d.flowFree && kind != QLatin1String("filter-fan")},
            {"airflow_filter_m3h", d.flowFilter && kind != QLatin1String("filter-fan")},
            {"power_w", d.power && kind != QLatin1String("heater")}};
        // A column that belongs to another kind must stay empty; specific_w_per_k on a heater row,
        // for one, is refused.
        for (const auto& [name, filled] : others)
            if (filled && kLibraryKinds.contains(kind))
                why << QStringLiteral("%1은(는) 이 종류(%2)에 쓰지 않습니다")
                           .arg(QLatin1String(name), kind);

        // Only a row that is valid so far looks up its designation, so a bad row never merges into
        // a device or registers a new one.
        const qsizetype at = why.isEmpty() ? byDesignation.value(designation, -1) : -1;
        if (why.isEmpty() && at >= 0) {
            LibraryDevice& known = devices[at];
            // A repeated designation is allowed only for air-conditioner rows of the same kind and
            // maker, and tu_max must agree when both rows give it. Each message names the model's
            // first row.
            if (!aircon || known.kind != kind)
                why << QStringLiteral("모델명 \"%1\"이(가) %2행에 이미 있습니다")
                           .arg(designation)
                           .arg(firstLine[at]);
            else if (known.maker != d.maker)
                why << QStringLiteral("같은 모델의 %1행과 제조사가 다릅니다").arg(firstLine[at]);
            else if (d.tuMax && known.tuMax && *d.tuMax != *known.tuMax)
                why << QStringLiteral("같은 모델의 %1행과 tu_max가 다릅니다").arg(firstLine[at]);
            if (why.isEmpty()) {
                // A tu_max given on a later row fills one the first row left empty.
                if (!known.tuMax) known.tuMax = d.tuMax;
                // A point that contradicts another is this row's fault.
                for (const LibraryPoint& p : d.points) {
                    // The new point is added first, then checked against the device's earlier
                    // points through its index. A conflicting point is taken out again and blamed
                    // on this row. A row holds at most one point, so the loop runs at most once.
                    known.points << p;
                    const QString fault =
                        libraryPointFault(known, known.points.size() - 1, pointsOf[at]);
                    if (!fault.isEmpty()) {
                        known.points.removeLast();
                        // chopped(1) drops the last character of the fault text before it joins
                        // the row message, which adds its own closing period.
                        why << fault.chopped(1);
                        break;
                    }
                }
            }
        } else if (why.isEmpty()) {
            // A new device is registered even when libraryDeviceFault finds a fault, so later rows
            // of the same model merge with it instead of being taken as a new device. The reading
            // still fails because of the reported error.
            const QString fault = libraryDeviceFault(d);
            if (!fault.isEmpty()) why << fault.chopped(1);
            LibraryPointIndex points;
            // Builds the new device's point index for later rows to check against. The returned
            // faults are ignored because a first row holds at most one point.
            for (qsizetype i = 0; i < d.points.size(); ++i) libraryPointFault(d, i, points);
            // The index is devices.size() before the append, so it is the position of d in
            // devices, firstLine and pointsOf.
            byDesignation.insert(designation, devices.size());
            devices << d;
            firstLine << row.line;
            pointsOf << points;
        }
        // All of a row's reasons are joined with "; " into one message under its file line.
        if (!why.isEmpty())
            reading.errors
                << QStringLiteral("%1행: %2.").arg(row.line).arg(why.join(QStringLiteral("; ")));
    }
    // A header with no device rows is refused rather than giving an empty library.
    if (rows.size() == 1 && reading.errors.isEmpty())
        reading.errors << QStringLiteral("장비 행이 없습니다.");
    // Devices are returned only when no row failed, so a reading is all or nothing.
    if (reading.errors.isEmpty()) reading.devices = devices;
    return reading;
}

QByteArray libraryCsvBytes(const QList<LibraryDevice>& devices) {
    // Rows end in CRLF; splitCsv drops the carriage returns when the file is read back.
    QString out = kLibraryCsvColumns.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    // Only the columns of the device's kind: a value kept from another kind
    // it had before stays out.
    const auto row = [&](const LibraryDevice& d, const LibraryPoint* p) {
        // Only the columns of the device's kind are filled, so readLibraryCsv will not refuse the
        // row for another kind's column.
        const QString& kind = d.kind;
        const QStringList fields = {
            d.kind,
            csvField(d.designation),
            csvField(d.maker),
            p ? numberField(p->ti) : QString(),
            p ? numberField(p->tu) : QString(),
            p ? numberField(p->capacity) : QString(),
            numberField(kind == "heat-exchanger" ? d.specific : std::nullopt),
            numberField(kind == "filter-fan" ? d.flowFree : std::nullopt),
            numberField(kind == "filter-fan" ? d.flowFilter : std::nullopt),
            numberField(kind == "heater" ? d.power : std::nullopt),
            numberField(kind == "aircon" ? d.tuMax : std::nullopt)};
        out += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    };
    for (const LibraryDevice& d : devices) {
        // An air conditioner writes one row per point, repeating designation, maker and tu_max,
        // and readLibraryCsv merges these rows back into one device. Without points it writes one
        // row with empty point columns, which the reader accepts as a device with no points.
        if (d.kind == QLatin1String("aircon") && !d.points.isEmpty()) {
            for (const LibraryPoint& p : d.points) row(d, &p);
        } else {
            row(d, nullptr);
        }
    }
    return out.toUtf8();
}
