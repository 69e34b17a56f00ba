/*
 * Reads and writes the device loss library as JSON, turns its entries into device-list lines, and
 * imports device lines from CSV files. Every reader returns a result that holds either its data or
 * an error (a list of errors for importCsv), and drops any data already gathered once an error is
 * found, so callers get all of a file or none of it. readCsv splits the text into rows. Its first
 * row is the header, which guessCsvMapping reads to pick columns and which importCsv skips when it
 * turns the other rows into lines under a mapping.
 */
#include "design/DeviceImport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <algorithm>

#include "design/CabinetDesign.h"
#include "design/DeviceList.h"

using namespace deviceline;

namespace {

// The line of a byte offset, from 1.
int lineOf(const QByteArray& bytes, qsizetype offset) {
    return int(bytes.left(offset).count('\n')) + 1;
}

}  // namespace

LossLibraryReading readLossLibrary(const QByteArray& bytes) {
    LossLibraryReading r;
    // The size cap is checked before parsing, so an oversized file is never handed to the JSON
    // parser.
    if (bytes.size() > kMaxDeviceFileBytes) {
        r.error = QStringLiteral("파일이 너무 큽니다 (4 MiB 초과).");
        return r;
    }
    QJsonParseError parse{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parse);
    if (parse.error != QJsonParseError::NoError) {
        // parse.offset is a byte offset into the raw file, so it is turned into a line number for
        // the message.
        r.error = QStringLiteral("%1번째 줄: JSON 형식이 아닙니다 (%2).")
                      .arg(lineOf(bytes, parse.offset))
                      .arg(parse.errorString());
        return r;
    }
    // Read before the isObject test: for a top-level array object() yields an empty object, and
    // the test on the next line refuses that document anyway.
    const QJsonObject top = doc.object();
    if (!doc.isObject() || top.value(QStringLiteral("format")).toString() != kLossLibraryFormat) {
        r.error = QStringLiteral("CabinetCool 기기 라이브러리 파일이 아닙니다.");
        return r;
    }
    const QJsonValue list = top.value(QStringLiteral("devices"));
    if (!list.isArray()) {
        r.error = QStringLiteral("devices: 기기 목록(배열)이 없습니다.");
        return r;
    }
    const QJsonArray devices = list.toArray();
    // The entry cap is checked before any entry is read, so an oversized list is refused without
    // per-entry errors.
    if (devices.size() > kMaxLossLibraryEntries) {
        r.error = QStringLiteral("devices: 기기가 %1개로, 최대 %2개를 넘습니다.")
                      .arg(devices.size())
                      .arg(kMaxLossLibraryEntries);
        return r;
    }
    for (qsizetype i = 0; i < devices.size(); ++i) {
        const QJsonObject o = devices[i].toObject();
        // An absent member passes and leaves the field at its default. A present member must be a
        // string no longer than kMaxProjectLineLength, or r.error is set and false is returned,
        // which stops the && chain below before the later members are read.
        auto member = [&](const char* name, QString& into) {
            const QJsonValue v = o.value(QLatin1String(name));
            if (v.isUndefined()) return true;
            if (!v.isString() || v.toString().size() > kMaxProjectLineLength) {
                r.error = QStringLiteral("devices[%1].%2: %3자 이하의 문자열이어야 합니다.")
                              .arg(i)
                              .arg(QLatin1String(name))
                              .arg(kMaxProjectLineLength);
                return false;
            }
            into = v.toString();
            return true;
        };
        LossLibraryEntry d;
        // The members and the empty-description test are reached only for an object, and in that
        // order: the first failing member reports the error, and the description is tested only
        // once every member is valid.
        if (!devices[i].isObject()) {
            r.error = QStringLiteral("devices[%1]: 객체여야 합니다.").arg(i);
        } else if (member("description", d.description) && member("in", d.ratedCurrent) &&
                   member("pn", d.ratedLoss) && member("note", d.note) &&
                   d.description.trimmed().isEmpty()) {
            r.error = QStringLiteral("devices[%1].description: 품목이 비어 있습니다.").arg(i);
        }
        // One bad entry discards the entries already read, so a reading holds either every device
        // or none.
        if (!r.error.isEmpty()) {
            r.devices.clear();
            return r;
        }
        // Reached only for a valid entry, so r.devices stays in file order.
        r.devices << d;
    }
    return r;
}

// description, in and pn are always written, even when empty, while note is written only when it
// holds text, and readLossLibrary reads an absent note back as empty.
QByteArray lossLibraryBytes(const QList<LossLibraryEntry>& devices) {
    QJsonArray list;
    for (const LossLibraryEntry& d : devices) {
        QJsonObject o{{QStringLiteral("description"), d.description},
                      {QStringLiteral("in"), d.ratedCurrent},
                      {QStringLiteral("pn"), d.ratedLoss}};
        if (!d.note.isEmpty()) o.insert(QStringLiteral("note"), d.note);
        list.append(o);
    }
    const QJsonObject top{{QStringLiteral("format"), kLossLibraryFormat},
                          {QStringLiteral("version"), kLossLibraryVersion},
                          {QStringLiteral("devices"), list}};
    return QJsonDocument(top).toJson(QJsonDocument::Indented);
}

// An empty rated current is not inserted, so the line keeps whatever newDeviceLine gave kIn.
DeviceLineTexts deviceLineOf(const LossLibraryEntry& device) {
    DeviceLineTexts line = newDeviceLine();
    line.insert(kDescription, device.description);
    if (!device.ratedCurrent.isEmpty()) line.insert(kIn, device.ratedCurrent);
    line.insert(kPn, device.ratedLoss);
    return line;
}

CsvTable readCsv(const QByteArray& bytes) {
    CsvTable t;
    if (bytes.size() > kMaxDeviceFileBytes) {
        t.error = QStringLiteral("파일이 너무 큽니다 (4 MiB 초과).");
        return t;
    }
    QString text = QString::fromUtf8(bytes);
    // A leading byte-order mark decodes to U+FEFF and would otherwise become part of the first
    // header name.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    // Bytes that are not valid UTF-8 decode to U+FFFD; the line reported is the one holding the
    // first such character.
    if (text.contains(QChar::ReplacementCharacter)) {
        t.error = QStringLiteral("%1번째 줄: UTF-8 텍스트가 아닙니다.")
                      .arg(text.left(text.indexOf(QChar::ReplacementCharacter)).count('\n') + 1);
        return t;
    }
    // Without a newline indexOf returns -1, and left(-1) keeps the whole text, so a one-line file
    // is its own first line.
    const QString firstLine = text.left(text.indexOf(QLatin1Char('\n')));
    QChar separator = QLatin1Char(',');
    // The separator is the first of semicolon, tab and comma found in the first line, in that
    // order, so a header "a;b,c" splits on ';'. A header with none of them splits on ','.
    for (QChar c : {QChar(u';'), QChar(u'\t'), QChar(u',')}) {
        if (firstLine.contains(c)) {
            separator = c;
            break;
        }
    }
    QStringList row;
    QString field;
    bool quoted = false, fieldStarted = false;
    // line counts physical lines, including those inside quoted fields; rowLine is where the
    // current row began and labels it in lineNumbers; quoteLine is where the last quote opened.
    int line = 1, rowLine = 1, quoteLine = 1;
    auto endRow = [&]() {
        row << field;
        // A row of one blank field (an empty or all-space line) is dropped, but line counting
        // still moves past it, so later rows keep their real line numbers.
        const bool blank = row.size() == 1 && row[0].trimmed().isEmpty();
        if (!blank) {
            t.rows << row;
            t.lineNumbers << rowLine;
        }
        row.clear();
        field.clear();
        fieldStarted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Inside quotes a doubled quote is one literal quote and a single quote closes the field.
        // Separators and newlines are kept as text, and each newline still advances the line
        // count.
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == u'\n') ++line;
                field += c;
            }
            continue;
        }
        // A quote opens a quoted field only at the start of a field; elsewhere it is plain text.
        // After the closing quote fieldStarted stays true, so in "ab"c the c is appended and the
        // field reads abc.
        if (c == u'"' && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
            quoteLine = line;
        } else if (c == separator) {
            row << field;
            field.clear();
            fieldStarted = false;
        } else if (c == u'\n') {
            endRow();
            ++line;
            rowLine = line;
        } else if (c != u'\r') {
            // Carriage returns outside quotes are dropped, so CRLF and LF line ends split rows
            // alike.
            field += c;
            fieldStarted = true;
        }
    }
    // An unclosed quote would swallow the rest of the file into one field, so the rows are
    // discarded and the line of the opening quote is reported.
    if (quoted) {
        t.error = QStringLiteral("%1번째 줄: 따옴표가 닫히지 않았습니다.").arg(quoteLine);
        t.rows.clear();
        t.lineNumbers.clear();
        return t;
    }
    // Ends a last row that has no trailing newline. A row that has at least one separator is kept
    // even when its last field is empty.
    if (!field.isEmpty() || !row.isEmpty()) endRow();
    if (t.rows.isEmpty()) t.error = QStringLiteral("파일에 줄이 없습니다.");
    return t;
}

// Each header is trimmed and lower-cased, then matches a name exactly or as that name followed by
// a space or '(': "Loss (W)" becomes "loss (w)" and matches "loss". A role takes the first column
// that matches it, and a column fills at most one role, tried in the order description, count,
// current, loss. So "In (A)" gives the current, while "n" matches only "n" itself or "n " and "n("
// forms.
CsvMapping guessCsvMapping(const QStringList& header) {
    CsvMapping m;
    auto is = [](const QString& h, std::initializer_list<const char*> names) {
        const QString k = h.trimmed().toLower();
        for (const char* n : names)
            if (k == QString::fromUtf8(n) || k.startsWith(QString::fromUtf8(n) + u' ') ||
                k.startsWith(QString::fromUtf8(n) + u'('))
                return true;
        return false;
    };
    for (int i = 0; i < header.size(); ++i) {
        const QString& h = header[i];
        if (m.description < 0 &&
            is(h, {"품목", "품명", "description", "item", "name", "part", "bezeichnung"}))
            m.description = i;
        else if (m.count < 0 && is(h, {"수량", "count", "qty", "quantity", "menge", "n"}))
            m.count = i;
        else if (m.ratedCurrent < 0 &&
                 is(h, {"정격 전류", "정격전류", "in", "rated current", "current", "i"}))
            m.ratedCurrent = i;
        else if (m.ratedLoss < 0 &&
                 is(h, {"손실", "정격 손실", "loss", "power loss", "pv", "pn", "verlustleistung"}))
            m.ratedLoss = i;
    }
    return m;
}

namespace {

// rows counts only the lines under the header that the import would add.
QString tooManyRows(qsizetype rows) {
    return QStringLiteral("가져올 %1줄을 더하면 목록이 %2줄을 넘습니다.")
        .arg(rows)
        .arg(kMaxDeviceLines);
}

}  // namespace

// Row 0 of the table is the header and is never imported. The max keeps an empty table at zero
// rows instead of -1.
CsvImport importCsv(const CsvTable& table, const CsvMapping& mapping, qsizetype existing) {
    CsvImport result;
    if (mapping.description < 0 || mapping.ratedLoss < 0) {
        result.errors << QStringLiteral("품목과 손실의 열을 정해야 합니다.");
        return result;
    }
    // Beyond the list's limit the import is refused whole before any row is
    // read: a file of many thousand rows would otherwise be read row by row
    // only to be refused, with an error for each bad one.
    const qsizetype rows = std::max<qsizetype>(0, table.rows.size() - 1);
    if (existing + rows > kMaxDeviceLines) {
        result.errors << tooManyRows(rows);
        return result;
    }
    // Each row is evaluated alone, as a one-line list with no main evaluation, so its error
    // depends only on its own cells.
    const MainEvaluation noMain;
    QList<DeviceLineTexts> lines;
    for (qsizetype r = 1; r < table.rows.size(); ++r) {
        const QStringList& row = table.rows[r];
        // A column past the end of a short row reads as empty text instead of failing.
        auto cell = [&](int column) {
            return column >= 0 && column < row.size() ? row[column].trimmed() : QString();
        };
        DeviceLineTexts line = newDeviceLine();
        // The description is cut to kMaxProjectLineLength, not refused, unlike in the JSON
        // library.
        line.insert(kDescription, cell(mapping.description).left(kMaxProjectLineLength));
        if (mapping.count >= 0) line.insert(kCount, cell(mapping.count));
        // An empty current cell is not inserted, so the line keeps newDeviceLine's kIn.
        if (mapping.ratedCurrent >= 0 && !cell(mapping.ratedCurrent).isEmpty())
            line.insert(kIn, cell(mapping.ratedCurrent));
        line.insert(kPn, cell(mapping.ratedLoss));
        const DeviceListEvaluation e = evaluateDeviceList({line}, noMain, nullptr);
        // Errors are labelled with the row's line in the file, which differs from r when a quoted
        // field spans lines or blank lines were skipped.
        if (e.lines[0].bad())
            result.errors
                << QStringLiteral("%1행: %2").arg(table.lineNumbers[r]).arg(e.lines[0].why);
        // Bad lines are collected too, but they are handed out only if no row failed, so the
        // import is all or nothing.
        lines << line;
    }
    // A file with only a header row is refused rather than importing nothing.
    if (lines.isEmpty() && result.errors.isEmpty())
        result.errors << QStringLiteral("머리글 아래에 줄이 없습니다.");
    if (result.errors.isEmpty()) result.lines = lines;
    return result;
}
