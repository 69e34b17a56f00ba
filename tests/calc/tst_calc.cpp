/*
 * Checks the number reading and writing helpers and the heat-balance calculation through
 * table-driven Qt tests: each _data slot fills rows, and the matching slot fetches one row and
 * compares it. ParseNumber is lenient and returns a finite value for any text, while
 * ParseWholeNumber accepts only text that is entirely one number. NumberText rounds to fifteen
 * significant digits, and FormatNumber pads to a pattern. A round-trip test ties the readers and
 * writers together over random doubles, and a locale test switches LC_NUMERIC to a comma decimal
 * point to show that none of them follow it. The heat-balance rows give the expected area,
 * temperature difference, result and findings for each selection mode, and two
 * model-recommendation helpers are checked against fixed capacity tables.
 */
#include <QtTest>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <random>

#include "CommaLocale.h"
#include "calc/HeatBalance.h"
#include "calc/NumberText.h"

using Findings = std::vector<HeatBalanceFinding>;
// Registering both types lets QTest columns hold them and lets QFETCH copy them back out; without
// it addColumn<SelectionMode> and addColumn<Findings> would not compile.
Q_DECLARE_METATYPE(SelectionMode)
Q_DECLARE_METATYPE(Findings)

class TestCalc : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void parseNumber_data();
    void parseNumber();
    void parseNumberIgnoresLocale();
    void parseWholeNumber_data();
    void parseWholeNumber();
    void numberText_data();
    void numberText();
    void numberTextRoundTrips();
    void formatNumber_data();
    void formatNumber();
    void heatBalance_data();
    void heatBalance();
    void overflowIsReported_data();
    void overflowIsReported();
    void recommendation_data();
    void recommendation();
};

// Runs once before any test and sets the process locale from the environment, so every test sees
// the numeric locale the program itself would see.
void TestCalc::initTestCase() {
    // As the program does: Qt takes the locale from the environment.
    std::setlocale(LC_ALL, "");
    // When the run asks for the comma locale, a failure here stops the whole run early. A missing
    // locale then shows up as one clear message, not as tests that pass only because the decimal
    // point stayed a period.
    if (commaLocaleRunRequested()) {
        QVERIFY2(decimalPointIsComma(),
                 qPrintable("this run needs the comma locale, the decimal point is \"" +
                            QString::fromStdString(currentDecimalPoint()) + "\""));
    }
}

// Rows for the lenient reader. Blanks, tabs and line feeds are skipped, even between digits and
// after a sign. A comma, carriage return, second period, second sign or unit letter ends the
// number and keeps what was read so far. Text with no number in front reads as 0.
void TestCalc::parseNumber_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("empty") << QByteArray("") << 0.0;
    QTest::newRow("letters") << QByteArray("abc") << 0.0;
    QTest::newRow("integer") << QByteArray("1100") << 1100.0;
    QTest::newRow("decimal") << QByteArray("0.63") << 0.63;
    QTest::newRow("comma ends the number") << QByteArray("12,5") << 12.0;
    QTest::newRow("blanks between digits") << QByteArray(" 1 2 . 5 ") << 12.5;
    QTest::newRow("tab and line feed") << QByteArray("\t-3.5\n") << -3.5;
    QTest::newRow("blank after sign") << QByteArray("- 5") << -5.0;
    QTest::newRow("plus sign") << QByteArray("+7") << 7.0;
    QTest::newRow("two signs") << QByteArray("--5") << 0.0;
    QTest::newRow("leading period") << QByteArray(".5") << 0.5;
    QTest::newRow("trailing period") << QByteArray("5.") << 5.0;
    QTest::newRow("second period ends") << QByteArray("1.2.3") << 1.2;
    QTest::newRow("unit after number") << QByteArray("500 W") << 500.0;
    QTest::newRow("carriage return ends") << QByteArray("12\r\n") << 12.0;
    QTest::newRow("exponent E") << QByteArray("1E3") << 1000.0;
    QTest::newRow("exponent d") << QByteArray("2.5d-2") << 0.025;
    QTest::newRow("exponent with blanks") << QByteArray("1 E + 2") << 100.0;
    QTest::newRow("exponent without digits") << QByteArray("1E") << 1.0;
    QTest::newRow("exponent sign only") << QByteArray("1E+x") << 1.0;
    QTest::newRow("exponent leading zeros") << QByteArray("1e00000000000000000003") << 1000.0;
    // An ampersand prefix switches the base: H for hexadecimal and O for octal, in either case.
    // "&O78" keeps 7 because 8 is not an octal digit.
    QTest::newRow("hex") << QByteArray("&H1F") << 31.0;
    QTest::newRow("hex lower case") << QByteArray("&hff") << 255.0;
    QTest::newRow("hex 32 bits") << QByteArray("&HFFFFFFFF") << 4294967295.0;
    QTest::newRow("octal") << QByteArray("&O17") << 15.0;
    QTest::newRow("octal stops at 8") << QByteArray("&O78") << 7.0;
    QTest::newRow("ampersand alone") << QByteArray("&") << 0.0;
    QTest::newRow("hex without digits") << QByteArray("&H") << 0.0;
    // Out-of-range magnitudes clamp to plus or minus DBL_MAX rather than infinity, and too-small
    // ones become 0. The thousand-digit integer also clamps, since it exceeds DBL_MAX.
    QTest::newRow("overflow") << QByteArray("1E999") << DBL_MAX;
    QTest::newRow("negative overflow") << QByteArray("-1E999") << -DBL_MAX;
    QTest::newRow("huge exponent") << QByteArray("1E99999999999999999999") << DBL_MAX;
    QTest::newRow("underflow") << QByteArray("1E-999") << 0.0;
    QTest::newRow("thousand digits") << (QByteArray("1") + QByteArray(999, '0')) << DBL_MAX;
    // Four hundred digits must still round to the nearest double of one third, so digits beyond
    // what a double holds are read without error.
    QTest::newRow("long fraction")
        << (QByteArray("0.") + QByteArray(400, '3')) << 0.33333333333333333;
    // Control characters and non-ASCII letters in front are not skipped like blanks, so the digits
    // behind them are never reached.
    QTest::newRow("control characters") << QByteArray("\x01\x02 5") << 0.0;
    QTest::newRow("korean text") << QByteArray("높이 2") << 0.0;
}

void TestCalc::parseNumber() {
    QFETCH(QByteArray, text);
    QFETCH(double, expected);
    const double value =
        ParseNumber(std::string_view(text.constData(), static_cast<size_t>(text.size())));
    QCOMPARE(value, expected);
    // This is checked for every row, not only the overflow ones: no text may make the reader
    // return an infinity or NaN.
    QVERIFY(std::isfinite(value));
}

void TestCalc::parseNumberIgnoresLocale() {
    // A locale whose decimal separator is a comma must not change anything.
    // The test set-up makes one in the build tree; without it this fails.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    const QByteArray savedPath = qgetenv("LOCPATH");
    // LOCPATH is pointed at the build-tree locale only when the environment gives none, and it is
    // removed again only in that case, so a caller's own setting survives.
    if (savedPath.isEmpty()) qputenv("LOCPATH", CC_COMMA_LOCALE_DIR);
    const bool switched = std::setlocale(LC_NUMERIC, CC_COMMA_LOCALE) != nullptr;
    const std::string point = currentDecimalPoint();
    const double value = ParseNumber("12.5");
    const std::optional<double> whole = ParseWholeNumber("-1.5E+3");
    const std::string text = NumberText(0.25);
    const std::string formatted = FormatNumber(1.5, "0.00");
    const std::string largest = NumberText(DBL_MAX);
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (savedPath.isEmpty()) qunsetenv("LOCPATH");
    QVERIFY2(switched, "the comma locale " CC_COMMA_LOCALE " is missing in " CC_COMMA_LOCALE_DIR
                       " (ctest makes it)");
    // The decimal point check proves the switch took effect; without it, the comparisons below
    // would pass trivially under a period locale.
    QCOMPARE(point, std::string(","));
    QCOMPARE(value, 12.5);
    QCOMPARE(whole, std::optional<double>(-1500.0));
    QCOMPARE(text, std::string("0.25"));
    QCOMPARE(formatted, std::string("1.50"));
    QCOMPARE(largest, std::string("1.79769313486232E+308"));
}

// Rows for the strict reader. The whole text must be one number, with only blanks and tabs allowed
// around it. Anything the lenient reader would stop at makes it return no value, including a line
// feed, carriage return, trailing NUL or a blank inside.
void TestCalc::parseWholeNumber_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");
    QTest::newRow("integer") << QByteArray("2500") << true << 2500.0;
    QTest::newRow("blanks and tabs around") << QByteArray(" \t 2500\t ") << true << 2500.0;
    QTest::newRow("signed exponent") << QByteArray("-1.5e+3") << true << -1500.0;
    QTest::newRow("D exponent") << QByteArray("1.5D2") << true << 150.0;
    QTest::newRow("leading period") << QByteArray("+.5") << true << 0.5;
    QTest::newRow("trailing period") << QByteArray("5.") << true << 5.0;
    QTest::newRow("hex") << QByteArray("&Hff") << true << 255.0;
    QTest::newRow("octal") << QByteArray("&o17") << true << 15.0;
    // The fifteen-digit text of DBL_MAX lies above DBL_MAX, so it reads back only because
    // out-of-range values clamp. Likewise, the subnormal row reads its fifteen-digit text as the
    // smallest subnormal.
    QTest::newRow("largest double as written")
        << QByteArray("1.79769313486232E+308") << true << DBL_MAX;
    QTest::newRow("negative largest as written")
        << QByteArray("-1.79769313486232E+308") << true << -DBL_MAX;
    QTest::newRow("largest double exactly")
        << QByteArray("1.7976931348623157E+308") << true << DBL_MAX;
    QTest::newRow("overflow clamps") << QByteArray("1E400") << true << DBL_MAX;
    QTest::newRow("huge exponent clamps") << QByteArray("-1E99999999999") << true << -DBL_MAX;
    QTest::newRow("hex overflow clamps") << "&H" + QByteArray(300, 'F') << true << DBL_MAX;
    QTest::newRow("smallest subnormal as written")
        << QByteArray("4.94065645841247E-324") << true << 4.9406564584124654e-324;
    QTest::newRow("underflow") << QByteArray("1E-400") << true << 0.0;
    QTest::newRow("empty") << QByteArray("") << false << 0.0;
    QTest::newRow("blanks only") << QByteArray(" \t ") << false << 0.0;
    QTest::newRow("blank inside") << QByteArray("1 2") << false << 0.0;
    QTest::newRow("blank after sign") << QByteArray("- 5") << false << 0.0;
    QTest::newRow("blank in hex") << QByteArray("& H1") << false << 0.0;
    QTest::newRow("line feed around") << QByteArray("12\n") << false << 0.0;
    QTest::newRow("carriage return") << QByteArray("12\r") << false << 0.0;
    QTest::newRow("comma") << QByteArray("1,5") << false << 0.0;
    QTest::newRow("unit after") << QByteArray("500 W") << false << 0.0;
    QTest::newRow("exponent without digits") << QByteArray("1E") << false << 0.0;
    QTest::newRow("exponent sign only") << QByteArray("1E+") << false << 0.0;
    QTest::newRow("hex without digits") << QByteArray("&H") << false << 0.0;
    QTest::newRow("octal digit 8") << QByteArray("&O18") << false << 0.0;
    QTest::newRow("second period") << QByteArray("1.2.3") << false << 0.0;
    QTest::newRow("sign only") << QByteArray("+") << false << 0.0;
    QTest::newRow("period only") << QByteArray(".") << false << 0.0;
    QTest::newRow("two signs") << QByteArray("--5") << false << 0.0;
    // "inf" is rejected, so the strict reader never yields an infinity either.
    QTest::newRow("infinity") << QByteArray("inf") << false << 0.0;
    // The explicit length keeps the NUL inside the array; the C-string constructor would stop at
    // it and test plain "12".
    QTest::newRow("NUL after") << QByteArray("12\0", 3) << false << 0.0;
}

void TestCalc::parseWholeNumber() {
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QFETCH(double, value);
    const std::optional<double> parsed =
        ParseWholeNumber(std::string_view(text.constData(), static_cast<size_t>(text.size())));
    QCOMPARE(parsed.has_value(), valid);
    // For an invalid row, only the absence of a value is checked, and the value column is ignored.
    if (!valid) return;
    QCOMPARE(*parsed, value);
    // A whole number reads as ParseNumber reads the same text.
    QCOMPARE(*parsed,
             ParseNumber(std::string_view(text.constData(), static_cast<size_t>(text.size()))));
}

// Rows for display text. Trailing zeros and a negative zero's sign are dropped. Exponent form is
// used from 1E+15 up and below 0.00001, with at least two exponent digits. Infinities and NaN give
// empty text.
void TestCalc::numberText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("whole") << 7.0 << "7";
    QTest::newRow("area") << 3.5469 << "3.5469";
    QTest::newRow("below one") << 0.6 << "0.6";
    QTest::newRow("resin") << 3.7 << "3.7";
    QTest::newRow("binary noise rounded away") << 0.1 + 0.2 << "0.3";
    // 500/15 is 33.3333…, and minus 17.7345 gives 15.59883333…, which is cut to fifteen
    // significant digits.
    QTest::newRow("fan-1 result") << 500.0 / 15.0 - 17.7345 << "15.5988333333333";
    QTest::newRow("negative") << -117.7345 << "-117.7345";
    QTest::newRow("third") << 1.0 / 3.0 << "0.333333333333333";
    QTest::newRow("two thirds") << 2.0 / 3.0 << "0.666666666666667";
    QTest::newRow("fifteen digits") << 123456789012345.0 << "123456789012345";
    // 999999999999999.9 has sixteen significant digits. Rounding to fifteen carries to
    // 1000000000000000, which reaches the exponent threshold.
    QTest::newRow("rounds up to 1E+15") << 999999999999999.9 << "1E+15";
    QTest::newRow("1E+15") << 1e15 << "1E+15";
    QTest::newRow("1E+200") << 1e200 << "1E+200";
    QTest::newRow("negative exponent form") << -2.5e20 << "-2.5E+20";
    QTest::newRow("small plain") << 0.00001 << "0.00001";
    QTest::newRow("small exponent") << 0.000001 << "1E-06";
    QTest::newRow("1.5E-30") << 1.5e-30 << "1.5E-30";
    QTest::newRow("largest double") << DBL_MAX << "1.79769313486232E+308";
    QTest::newRow("smallest subnormal") << 4.9406564584124654e-324 << "4.94065645841247E-324";
    QTest::newRow("infinity") << HUGE_VAL << "";
    QTest::newRow("nan") << std::nan("") << "";
}

void TestCalc::numberText() {
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(NumberText(value)), expected);
}

void TestCalc::numberTextRoundTrips() {
    // Text written into a field must read back to a number that is written as
    // the same text, over the whole range of finite doubles.
    std::mt19937_64 random(20261209);
    // Edge values: both ends of the range, the smallest normal and the smallest subnormal, and
    // values on either side of the 1E+15 and 0.00001 switches to exponent form.
    std::vector<double> values = {DBL_MAX, -DBL_MAX,          DBL_MIN, 4.9406564584124654e-324,
                                  1e15,    999999999999999.4, 0.00001, 0.0000099999999999999};
    for (int i = 0; i < 200000; ++i) {
        const uint64_t bits = random();
        double x;
        std::memcpy(&x, &bits, sizeof x);
        // Random bits can form infinities or NaN, which have no text and are left out.
        if (std::isfinite(x)) values.push_back(x);
        values.push_back(std::ldexp(static_cast<double>(bits >> 11), -53) *
                         std::pow(10.0, i % 40 - 20));
    }
    for (double x : values) {
        const std::string text = NumberText(x);
        const std::string again = NumberText(ParseNumber(text));
        if (again != text)
            QFAIL(
                qPrintable(QStringLiteral("%1 came back as %2")
                               .arg(QString::fromStdString(text), QString::fromStdString(again))));
        // A calculation file's last line is read as a whole number.
        const std::optional<double> whole = ParseWholeNumber(text);
        if (!whole || *whole != ParseNumber(text))
            QFAIL(qPrintable(QStringLiteral("%1 is not read as a whole number")
                                 .arg(QString::fromStdString(text))));
        // The exact text reads back as the very number, and is the usual
        // text wherever that one does.
        const std::string exact = ExactNumberText(x);
        // ExactNumberText must read back as exactly x under the strict reader. Where the
        // fifteen-digit text already reads back as x, the two texts must be identical.
        if (ParseWholeNumber(exact) != x || (*whole == x && exact != text))
            QFAIL(
                qPrintable(QStringLiteral("%1 written exactly as %2")
                               .arg(QString::fromStdString(text), QString::fromStdString(exact))));
    }
    // 0.1 + 0.2 needs seventeen digits to be exact, where NumberText gives "0.3". A negative zero
    // loses its sign and NaN gives empty text, as with NumberText.
    QCOMPARE(ExactNumberText(0.1 + 0.2), std::string("0.30000000000000004"));
    QCOMPARE(ExactNumberText(1566666666666666.0), std::string("1566666666666666"));
    QCOMPARE(ExactNumberText(1200.5), std::string("1200.5"));
    QCOMPARE(ExactNumberText(-0.0), std::string("0"));
    QCOMPARE(ExactNumberText(std::nan("")), std::string());
}

// Rows for the "0.00" pattern: two decimals, halves rounded away from zero on the stored binary
// value, and a result that rounds to zero written without a minus sign.
void TestCalc::formatNumber_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole") << 1275.0 << "1275.00";
    QTest::newRow("fan-1 result") << 500.0 / 15.0 - 17.7345 << "15.60";
    // 28/15 − 1 is 0.8666…, and times 17.7345 that gives 15.3699, which is written as "15.37".
    QTest::newRow("fan-2 result") << (28.0 / 15.0 - 1) * 17.7345 << "15.37";
    QTest::newRow("negative") << -117.7345 << "-117.73";
    // 0.125 and -0.375 are exact in binary, so they are true halves. 2.675 is stored slightly
    // below 2.675 and rounds down.
    QTest::newRow("exact half rounds away") << 0.125 << "0.13";
    QTest::newRow("exact negative half") << -0.375 << "-0.38";
    QTest::newRow("just below a half") << 2.675 << "2.67";
    QTest::newRow("carry into integer") << 9.999 << "10.00";
    QTest::newRow("zero") << 0.0 << "0.00";
    QTest::newRow("negative rounding to zero") << -0.001 << "0.00";
    QTest::newRow("small") << 0.07 << "0.07";
    // Large values are written in full positional form, never with an exponent, so DBL_MAX gives
    // all of its integer digits.
    QTest::newRow("all integer digits") << 1e20 << "100000000000000000000.00";
    // 2^1024 - 2^971, all 309 digits.
    QTest::newRow("largest double")
        << DBL_MAX
        << "1797693134862315708145274237317043567980705675258449965989174768031572607800285387605"
           "8955863276687817154045895351438246423432132688946418276846754670353751698604991057655"
           "1282076245490090389328944075868508455133942304583236903222948165808559332123348274797"
           "826204144723168738177180919299881250404026184124858368.00";
    QTest::newRow("smallest subnormal") << -4.9406564584124654e-324 << "0.00";
    QTest::newRow("infinity") << -HUGE_VAL << "";
}

void TestCalc::formatNumber() {
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(FormatNumber(value, "0.00")), expected);
}

// In every row the expected area equals 2HW + 2HD + WD; for the aircon rows that is 2·2·1 +
// 2·2·0.6 + 1·0.6 = 7. The expected aircon deltaT is the size of T1 − T2, while for the fan rows
// it is T2 − T1 with its sign.
void TestCalc::heatBalance_data() {
    QTest::addColumn<SelectionMode>("mode");
    QTest::addColumn<QList<double>>("in");  // H, W, D, P, T1, T2, T3, T4, U
    QTest::addColumn<double>("area");
    QTest::addColumn<double>("deltaT");
    QTest::addColumn<bool>("hasResult");
    QTest::addColumn<double>("result");
    QTest::addColumn<Findings>("findings");
    using F = HeatBalanceFinding;
    // 1275 is 1100 + U·area·deltaT = 1100 + 5·7·5. With equal temperatures the result stays at P =
    // 1100. With the set temperature above outside, the 175 is subtracted instead, giving 925.
    QTest::newRow("aircon defaults")
        << SelectionMode::Aircon << QList<double>{2, 1, 0.6, 1100, 40, 35, 0, 0, 5} << 7.0 << 5.0
        << true << 1275.0 << Findings{F::AirconOutsideHotter};
    QTest::newRow("aircon equal temperatures")
        << SelectionMode::Aircon << QList<double>{2, 1, 0.6, 1100, 35, 35, 0, 0, 5} << 7.0 << 0.0
        << true << 1100.0 << Findings{F::AirconOutsideCooler};
    QTest::newRow("aircon set above outside")
        << SelectionMode::Aircon << QList<double>{2, 1, 0.6, 1100, 35, 40, 0, 0, 5} << 7.0 << 5.0
        << true << 925.0 << Findings{F::AirconOutsideCooler};
    // Fan1 expects P/deltaT − U·area, here 500/15 − 5·3.5469. With deltaT = -5 this becomes -100 −
    // 17.7345 = -117.7345.
    QTest::newRow("fan1 defaults")
        << SelectionMode::Fan1 << QList<double>{1.25, 0.63, 0.63, 500, 40, 55, 0, 0, 5} << 3.5469
        << 15.0 << true << 500.0 / 15 - 17.7345 << Findings{};
    QTest::newRow("fan1 set temperature high")
        << SelectionMode::Fan1 << QList<double>{1.25, 0.63, 0.63, 500, 40, 35, 0, 0, 5} << 3.5469
        << -5.0 << true << -117.7345 << Findings{F::SetTemperatureHigh};
    // When T1 equals T2, deltaT is 0 and no result is expected; only the finding is reported.
    QTest::newRow("fan1 equal temperatures")
        << SelectionMode::Fan1 << QList<double>{1.25, 0.63, 0.63, 500, 40, 40, 0, 0, 5} << 3.5469
        << 0.0 << false << 0.0 << Findings{F::TemperaturesEqual};
    // Fan2 expects ((T4 − T3)/deltaT − 1)·U·area, here (28/15 − 1)·17.7345; P = 999 plays no part
    // in the expected value.
    QTest::newRow("fan2 defaults")
        << SelectionMode::Fan2 << QList<double>{1.25, 0.63, 0.63, 999, 40, 55, 40, 68, 5} << 3.5469
        << 15.0 << true << (28.0 / 15 - 1) * 17.7345 << Findings{};
    QTest::newRow("fan2 equal temperatures")
        << SelectionMode::Fan2 << QList<double>{1.25, 0.63, 0.63, 0, 40, 40, 40, 68, 5} << 3.5469
        << 0.0 << false << 0.0 << Findings{F::TemperaturesEqual};
    // With P = 0, the expected result is U·area·deltaT alone: 3.7·7·10 = 259.
    QTest::newRow("resin coefficient")
        << SelectionMode::Aircon << QList<double>{2, 1, 0.6, 0, 40, 30, 0, 0, 3.7} << 7.0 << 10.0
        << true << 259.0 << Findings{F::AirconOutsideHotter};
}

void TestCalc::heatBalance() {
    QFETCH(SelectionMode, mode);
    QFETCH(QList<double>, in);
    QFETCH(double, area);
    QFETCH(double, deltaT);
    QFETCH(bool, hasResult);
    QFETCH(double, result);
    QFETCH(Findings, findings);
    const HeatBalanceInput input{mode,  in[0], in[1], in[2], in[3],
                                 in[4], in[5], in[6], in[7], in[8]};
    const HeatBalanceResult r = ComputeHeatBalance(input);
    // These rows use ordinary magnitudes, so the finite flag must be set. Area is compared fuzzily
    // because it is a sum of products, and the result is compared to within 1e-9.
    QVERIFY(r.finite);
    QVERIFY(qFuzzyCompare(r.area, area));
    QCOMPARE(r.deltaT, deltaT);
    QCOMPARE(r.result.has_value(), hasResult);
    if (hasResult)
        QVERIFY2(std::fabs(*r.result - result) < 1e-9, qPrintable(QString::number(*r.result)));
    QVERIFY(r.findings == findings);
}

// Each row drives a step beyond DBL_MAX: 1e200·1e200 in the area, a 1e308 temperature difference
// scaled by U and area, DBL_MAX − (−DBL_MAX), and DBL_MAX divided by a half-degree difference.
void TestCalc::overflowIsReported_data() {
    QTest::addColumn<SelectionMode>("mode");
    QTest::addColumn<QList<double>>("in");
    QTest::newRow("huge dimension")
        << SelectionMode::Aircon << QList<double>{1e200, 1, 1e200, 0, 40, 35, 0, 0, 5};
    QTest::newRow("huge temperature")
        << SelectionMode::Aircon << QList<double>{2, 1, 0.6, 0, 1e308, 35, 0, 0, 5};
    QTest::newRow("opposite huge temperatures")
        << SelectionMode::Fan1 << QList<double>{2, 1, 0.6, 0, -DBL_MAX, DBL_MAX, 0, 0, 5};
    QTest::newRow("huge measured difference")
        << SelectionMode::Fan2 << QList<double>{2, 1, 0.6, 0, 40, 40.5, 0, DBL_MAX, 5};
}

void TestCalc::overflowIsReported() {
    QFETCH(SelectionMode, mode);
    QFETCH(QList<double>, in);
    const HeatBalanceInput input{mode,  in[0], in[1], in[2], in[3],
                                 in[4], in[5], in[6], in[7], in[8]};
    QVERIFY(!ComputeHeatBalance(input).finite);
}

// The expected index is that of the first capacity strictly above the requirement, or the last
// searched index when there is none. So 1275 picks 1600 at index 6, while 1600 itself passes both
// 1600 entries and picks 2000 at index 8.
void TestCalc::recommendation_data() {
    QTest::addColumn<bool>("aircon");
    QTest::addColumn<double>("requirement");
    QTest::addColumn<int>("index");
    QTest::newRow("aircon first above") << true << 1275.0 << 6;
    QTest::newRow("aircon equal picks next") << true << 1600.0 << 8;
    QTest::newRow("aircon above all picks last") << true << 5000.0 << 10;
    QTest::newRow("aircon equal to last picks last") << true << 3500.0 << 10;
    QTest::newRow("aircon negative") << true << -5.0 << 0;
    QTest::newRow("fan first above") << false << 15.6 << 4;
    QTest::newRow("fan equal picks next") << false << 15.0 << 4;
    // 120.5 exceeds every searched fan entry and gets index 14, not the 999 at index 15, which
    // lies outside the searched part.
    QTest::newRow("fan above all") << false << 120.5 << 14;
    QTest::newRow("fan zero") << false << 0.0 << 0;
}

void TestCalc::recommendation() {
    QFETCH(bool, aircon);
    QFETCH(double, requirement);
    QFETCH(int, index);
    const std::vector<double> airconCaps = {350,  500,  500,  750,  1100, 1100,
                                            1600, 1600, 2000, 3000, 3500};
    // One entry more than is searched: the search covers the first fifteen only.
    const std::vector<double> fanCaps = {8,  10, 12.5, 15, 17.5, 20, 25,  30,
                                         35, 45, 60,   66, 75,   90, 120, 999};
    QCOMPARE(aircon ? RecommendAirconModel(requirement, airconCaps)
                    : RecommendFanModel(requirement, fanCaps),
             index);
}

// Runs the tests without creating a QApplication, which these tests do not need. The moc include
// supplies the code that Q_OBJECT requires for a class defined in a .cpp file.
QTEST_APPLESS_MAIN(TestCalc)
#include "tst_calc.moc"
