// The chart component on its own: what it draws of active and inactive
// series, point colours, marks and legend texts in their patterns, the
// click events of slices, bars and legend entries, the wheel, and images.
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QDate>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QPieSeries>
#include <QPieSlice>
#include <QSignalSpy>
#include <QStackedBarSeries>
#include <QTest>
#include <QWheelEvent>

#include "GuiTestSupport.h"
#include "gui/reports/ChartView.h"
#include "reports/ChartSeries.h"

using namespace tf;

namespace {

// Redraws first, so the Qt series match the view's current settings. Then it keeps only the
// chart's series that cast to T, so the size of the list is the number of drawn series of that
// kind and other kinds are skipped.
template <typename T>
QList<T*> Drawn(TChartView& chart) {
  chart.Redraw();
  QList<T*> found;
  for (QAbstractSeries* series : chart.chart()->series())
    if (auto* typed = qobject_cast<T*>(series)) found << typed;
  return found;
}

}  // namespace

class ChartViewTest : public QObject {
  Q_OBJECT

 private:
  // Made afresh in init and destroyed in cleanup, so no series, legend setting or size carries
  // over from one test to the next.
  std::unique_ptr<TChartView> Chart_;
  TChartView& Chart() { return *Chart_; }

  // The texts of the axes' labels and the legend as drawn, cut ones included.
  QStringList AxisLabels() {
    // Walks the whole scene, not only the axes. It keeps every visible, non-empty text item except
    // the one equal to the chart title, so legend entries and marks count too. Items hidden by the
    // layout are left out.
    QStringList texts;
    for (QGraphicsItem* item : Chart().scene()->items())
      if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
        if (!text->toPlainText().isEmpty() && text->toPlainText() != Chart().chart()->title())
          texts << text->toPlainText();
    return texts;
  }

 private slots:
  void init() {
    Chart_ = std::make_unique<TChartView>();
    // A known starting size for the tests that depend on layout; tests that care about size resize
    // again.
    Chart_->resize(500, 350);
  }
  void cleanup() { Chart_.reset(); }

  void onlyActiveSeriesAreDrawn() {
    TChartSeriesView* bars = Chart().AddSeries(TSeriesKind::Bar, "Income");
    TChartSeriesView* pie = Chart().AddSeries(TSeriesKind::Pie, "Pie");
    bars->AddPoint(5, "Jan");
    pie->AddPoint(3, "A");
    // With the pie inactive, only the bar series reaches the chart; swapping the flags then swaps
    // what is drawn.
    pie->SetActive(false);
    QCOMPARE(Drawn<QPieSeries>(Chart()).size(), 0);
    QCOMPARE(Drawn<QBarSeries>(Chart()).size(), 1);
    bars->SetActive(false);
    pie->SetActive(true);
    QCOMPARE(Drawn<QBarSeries>(Chart()).size(), 0);
    QCOMPARE(Drawn<QPieSeries>(Chart()).size(), 1);
    QCOMPARE(pie->Count(), 1);  // inactive series keep their points
    // Deactivating the bars left their label in place as well as their points.
    QCOMPARE(bars->Label(0), QString("Jan"));
  }

  void slicesTakeTheirColourOrTheDefaultOne() {
    TChartSeriesView* pie = Chart().AddSeries(TSeriesKind::Pie, "Pie");
    // Point A carries its own colour and B carries none, so B falls back to the series' default
    // colour for index 1.
    TChartSeries computed{"x", {{"A", 2, 0x0080FF}, {"B", 1, std::nullopt}}};
    pie->AddPoints(computed);
    QCOMPARE(pie->PointColour(0), QColor(0x0080FF));
    QCOMPARE(pie->PointColour(1), pie->DefaultColour(1));
    // A colour set later overrides that default; Drawn redraws, so the second slice shows it.
    pie->SetPointColour(1, Qt::red);
    const QList<QPieSlice*> slices = Drawn<QPieSeries>(Chart()).at(0)->slices();
    QCOMPARE(slices.at(0)->color(), QColor(0x0080FF));
    QCOMPARE(slices.at(1)->color(), QColor(Qt::red));
  }

  void marksAndLegendFollowTheirStylesAndPatterns() {
    // Grouping with a space, as the expected texts show: 1234.6 under the pattern has no decimals
    // and becomes "1 235", and 411.5 becomes "412".
    Chart().SetNumberSeparators({" ", ","});
    TChartSeriesView* pie = Chart().AddSeries(TSeriesKind::Pie, "Pie");
    pie->SetMarks(true, TMarksStyle::LabelAndValue, "###,###,###,##0");
    pie->AddPoint(1234.6, "Food");
    pie->AddPoint(411.5, "Fuel");
    Chart().SetLegendStyle(TLegendStyle::ValueBeforeLabel);
    QCOMPARE(Chart().MarkTexts(), QStringList({"Food 1 235", "Fuel 412"}));
    QCOMPARE(Chart().LegendTexts(), QStringList({"1 235 Food", "412 Fuel"}));
    Chart().SetLegendStyle(TLegendStyle::PercentBeforeLabel);
    // Percentages come from the total 1646.1: 1234.6 is 75.0 % and 411.5 is 25.0 %, shown as "75
    // %" and "25 %".
    QCOMPARE(Chart().LegendTexts(), QStringList({"75 % Food", "25 % Fuel"}));
    pie->SetMarks(true, TMarksStyle::LabelAndPercent);
    pie->SetPercentFormat("(##0.# %)");
    // The optional digit in "##0.# %" drops the zero decimal, so 75.0 is written "(75 %)".
    QCOMPARE(Chart().MarkTexts(), QStringList({"Food (75 %)", "Fuel (25 %)"}));
    // The hook receives each mark's default text; an empty result blanks that mark and any other
    // result replaces it.
    Chart().SetMarkText([](const TChartSeriesView&, int index, const QString& text) {
      return index == 0 ? QString() : text + "!";
    });
    QCOMPARE(Chart().MarkTexts(), QStringList({"", "Fuel (25 %)!"}));
  }

  void barMarksShowTheValuesInThePattern() {
    TChartSeriesView* bars = Chart().AddSeries(TSeriesKind::Bar, "Income");
    bars->SetMarks(true, TMarksStyle::Value, "#,##0");
    bars->AddPoint(12345.4, "Jan");
    bars->AddPoint(-7, "Feb");
    // 12345.4 under "#,##0" rounds to "12,345"; the negative value keeps its sign.
    QCOMPARE(Chart().MarkTexts(), QStringList({"12,345", "-7"}));
    bars->SetMarks(false);
    // With marks switched off no mark texts remain, not even empty ones.
    QCOMPARE(Chart().MarkTexts(), QStringList());
  }

  // A value written above the highest bar (or below the lowest) has a step
  // of the axis to itself, so that it never runs into the chart's title.
  void barMarksHaveRoomInsideTheValueAxis() {
    TChartSeriesView* bars = Chart().AddSeries(TSeriesKind::Bar, "Income");
    bars->SetMarks(true, TMarksStyle::Value, "#,##0");
    bars->AddPoint(40000, "Jan");
    bars->AddPoint(-19390, "Feb");
    Chart().Redraw();
    // The value axis is the QCategoryAxis among the vertical axes; its range is read after Redraw
    // has built it.
    double top = 0, bottom = 0;
    for (QAbstractAxis* axis : Chart().chart()->axes(Qt::Vertical))
      if (auto* values = qobject_cast<QCategoryAxis*>(axis)) {
        top = values->max();
        bottom = values->min();
      }
    // The limits are 42000 above and -20359.5 below, a margin of 5 % beyond the extreme values.
    QVERIFY2(top > 40000 * 1.05, qPrintable(QString::number(top)));
    QVERIFY2(bottom < -19390 * 1.05, qPrintable(QString::number(bottom)));
  }

  // A legend beside a narrow chart takes the smaller type, so that its
  // entries are not cut; under the chart, or on a wide one, the usual type.
  // The legend keeps its 8 points beside or under a chart of any size.
  void theLegendTypeIsNeverSmallerThanEightPoints() {
    // The legend font depends on the real layout, so the window must be shown and exposed before
    // anything is measured.
    Chart().show();
    QVERIFY(QTest::qWaitForWindowExposed(&Chart()));
    TChartSeriesView* pie = Chart().AddSeries(TSeriesKind::Pie, "Pie");
    pie->AddPoint(3, "Entertainment");
    pie->AddPoint(1, "n/a");
    // Six cases: legend right or bottom, each at three sizes.
    for (const TLegendPosition position : {TLegendPosition::Right, TLegendPosition::Bottom})
      for (const QSize size : {QSize(300, 200), QSize(400, 300), QSize(700, 300)}) {
        Chart().SetLegendPosition(position);
        Chart().resize(size);
        Chart().Redraw();
        // Lets Qt finish the layout before the legend font is read.
        QCoreApplication::processEvents();
        QVERIFY2(Chart().chart()->legend()->font().pointSizeF() >= 8,
                 qPrintable(QString::number(size.width())));
      }
    // Beside a small pie the entries are whole, all of them shown: the pie
    // gives them the room.
    pie->AddPoint(2, "Entertainment, subscriptions and streaming");
    Chart().SetLegendStyle(TLegendStyle::PercentBeforeLabel);
    Chart().SetLegendPosition(TLegendPosition::Right);
    Chart().resize(500, 300);
    // True only when exactly three texts are visible and none is cut to "...".
    const auto whole = [this] {
      const QStringList texts = AxisLabels();
      return texts.size() == 3 && !texts.join(' ').contains("...");
    };
    // Retries while the layout settles and prints the drawn texts if it never does.
    QTRY_VERIFY2(whole(), qPrintable(AxisLabels().join('|')));
    QLegend* legend = Chart().chart()->legend();
    // The centre of each percentage text must fall inside the legend's content rectangle in scene
    // coordinates, so no entry is drawn outside the legend.
    const QRectF shown = legend->mapRectToScene(legend->contentsRect());
    for (QGraphicsItem* item : Chart().scene()->items())
      if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
        if (text->toPlainText().contains('%'))
          QVERIFY2(shown.contains(text->mapRectToScene(text->boundingRect()).center()),
                   qPrintable(text->toPlainText()));
  }

  // Eight spending entries beside a pie on the Reports page at the main
  // window's smallest size: every entry whole and inside the chart, in as
  // many whole columns as the height asks for.
  void aLongLegendBesideASmallPieIsWholeInWholeColumns_data() {
    // Each row is a window size; the rows include cases where one column is a single entry short
    // and very low heights.
    QTest::addColumn<QSize>("size");
    QTest::newRow("smallest window") << QSize(395, 215);
    QTest::newRow("one entry too many for a column") << QSize(460, 200);
    QTest::newRow("wide and low") << QSize(460, 180);
    QTest::newRow("narrow and low") << QSize(300, 170);
    QTest::newRow("roomy") << QSize(600, 400);
  }
  void aLongLegendBesideASmallPieIsWholeInWholeColumns() {
    QFETCH(QSize, size);
    Chart().resize(size);
    Chart().SetTitle("Spending by Category");
    Chart().show();
    QVERIFY(QTest::qWaitForWindowExposed(&Chart()));
    TChartSeriesView* pie = Chart().AddSeries(TSeriesKind::Pie, "Category");
    const char* const labels[] = {"Food",          "Household", "Motor",   "Entertainment",
                                  "Bills - phone", "Clothing",  "Medical", "n/a"};
    // The value is decremented before use, so the eight slices run from 800 down to 100.
    double value = 900;
    for (const char* label : labels) pie->AddPoint(value -= 100, label);
    Chart().SetLegendStyle(TLegendStyle::PercentBeforeLabel);
    Chart().SetLegendPosition(TLegendPosition::Right);
    // The chart rectangle is taken once, before the wait. Each legend text (those with " % ") must
    // lie wholly inside it.
    const QRectF chart = Chart().chart()->rect();
    const auto whole = [&] {
      QStringList shown;
      for (QGraphicsItem* item : Chart().scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
          if (text->toPlainText().contains(" % ")) {
            if (!chart.contains(text->sceneBoundingRect())) return false;
            shown << text->toPlainText();
          }
      // All eight entries must be drawn and none cut, so a legend that drops entries also fails.
      return shown.size() == 8 && !shown.join(' ').contains("...");
    };
    QTRY_VERIFY2(whole(), qPrintable(AxisLabels().join('|')));
    // Fitting into columns must not be done by shrinking the type below 8 points.
    QVERIFY(Chart().chart()->legend()->font().pointSizeF() >= 8);
  }

  // Amounts and months on the axes are never cut to "...": a small chart
  // takes larger steps and labels fewer months instead.
  void axisLabelsAreNeverCut_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("months");
    QTest::addColumn<bool>("lines");
    // Rows differ in size, series kind and number of months; 24 months on a small chart forces
    // fewer month labels.
    QTest::newRow("small, bars") << QSize(330, 170) << 24 << false;
    QTest::newRow("small, lines") << QSize(330, 170) << 12 << true;
    QTest::newRow("narrow, bars") << QSize(260, 260) << 12 << false;
    QTest::newRow("large, bars") << QSize(900, 500) << 24 << false;
  }
  void axisLabelsAreNeverCut() {
    QFETCH(QSize, size);
    QFETCH(int, months);
    QFETCH(bool, lines);
    Chart().resize(size);
    Chart().show();
    QVERIFY(QTest::qWaitForWindowExposed(&Chart()));
    TChartSeriesView* income =
        Chart().AddSeries(lines ? TSeriesKind::Line : TSeriesKind::Bar, "Income");
    TChartSeriesView* expenses =
        Chart().AddSeries(lines ? TSeriesKind::Line : TSeriesKind::Bar, "Expenses");
    for (int m = 0; m < months; ++m) {
      // Labels are consecutive months in "MMM yyyy" form, each shared by the income and expense
      // points.
      const QString label = QDate(2025, 1, 1).addMonths(m).toString("MMM yyyy");
      // Income is positive and rising and expenses negative, so the value axis spans zero and
      // carries amounts on both sides.
      income->AddPoint(41000 + 100 * m, label);
      expenses->AddPoint(-23000 - 50 * m, label);
    }
    // Qt lays the axes out, then they are fitted to the room they got.
    const auto whole = [this] {
      const QStringList labels = AxisLabels();
      // At least four labels, so an empty or unlaid axis cannot pass as "not cut".
      return labels.size() >= 4 && !labels.join(' ').contains("...");
    };
    QTRY_VERIFY2(whole(), qPrintable(AxisLabels().join(" | ")));
  }

  // Under horizontal bars the last amount sits on the plot's right edge;
  // the chart keeps room for all of it.
  void theAmountsUnderHorizontalBarsStayInside() {
    Chart().resize(500, 300);
    Chart().show();
    QVERIFY(QTest::qWaitForWindowExposed(&Chart()));
    // Set before the series are added, so the first draw already lays the amounts under the bars.
    Chart().SetHorizontalBars(true);
    TChartSeriesView* bars = Chart().AddSeries(TSeriesKind::Bar, "Mar 2025");
    bars->AddPoint(32945.49, "All Income");
    bars->AddPoint(24237.45, "All Expenses");
    const auto inside = [this] {
      const QRectF chart = Chart().chart()->rect();
      int amounts = 0;
      for (QGraphicsItem* item : Chart().scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible()) {
          // Only texts holding a comma count as amounts; the grouped values such as 32,945.49 have
          // one, the category labels do not.
          if (!text->toPlainText().contains(',')) continue;
          ++amounts;
          // Any amount whose right edge passes the chart rectangle fails the whole check.
          if (text->sceneBoundingRect().right() > chart.right()) return false;
        }
      // At least two amounts must be found, so the check cannot pass with nothing drawn.
      return amounts >= 2;
    };
    QTRY_VERIFY2(inside(), qPrintable(AxisLabels().join('|')));
  }

  void smallSlicesAreGroupedAsOther() {
    TChartSeriesView* pie = Chart().AddSeries(TSeriesKind::Pie, "Pie");
    // The values total 100, so a, b and c are 4 %, 3 % and 3 %, each below the threshold set next.
    for (const auto& [label, value] : {std::pair{"Big", 90.0}, {"a", 4.0}, {"b", 3.0}, {"c", 3.0}})
      pie->AddPoint(value, label);
    pie->SetOtherSlicePercent(5);
    const QList<QPieSlice*> slices = Drawn<QPieSeries>(Chart()).at(0)->slices();
    QCOMPARE(slices.size(), 2);
    // The three small slices merge into one slice of 10 after "Big", labelled as Other.
    QCOMPARE(slices.at(1)->value(), 10.0);
    QVERIFY(slices.at(1)->label().startsWith("Other"));
  }

  void theBiggestSliceIsExploded() {
    TChartSeriesView* pie = Chart().AddSeries(TSeriesKind::Pie, "Pie");
    pie->AddPoint(1, "a");
    pie->AddPoint(5, "b");
    // Slice b (5 against 1) is the biggest and the only one exploded; the argument 5 gives an
    // explode distance factor of 0.05.
    pie->SetExplodeBiggest(5);
    const QList<QPieSlice*> slices = Drawn<QPieSeries>(Chart()).at(0)->slices();
    QVERIFY(!slices.at(0)->isExploded());
    QVERIFY(slices.at(1)->isExploded());
    QCOMPARE(slices.at(1)->explodeDistanceFactor(), 0.05);
  }

  void clicksReportThePointAndTheLegendEntry() {
    TChartSeriesView* pie = Chart().AddSeries(TSeriesKind::Pie, "Pie");
    pie->AddPoint(1, "a");
    pie->AddPoint(3, "b");
    QSignalSpy points(pie, &TChartSeriesView::pointClicked);
    QSignalSpy legend(&Chart(), &TChartView::legendClicked);
    // Emitting the slice's clicked signal runs the same path as a mouse click without needing a
    // pixel position; the view reports the slice's index.
    emit Drawn<QPieSeries>(Chart()).at(0)->slices().at(1)->clicked();
    QTRY_COMPARE(points.size(), 1);
    QCOMPARE(points.at(0).at(0).toInt(), 1);

    Chart().SetLegendStyle(TLegendStyle::PercentBeforeLabel);
    Chart().Redraw();
    // The legend does not report clicks until it is armed, so this emission leaves the spy empty
    // and only the next one counts.
    emit Chart().chart()->legend()->markers().at(1)->clicked();  // disarmed
    Chart().SetLegendClickArmed(true);
    emit Chart().chart()->legend()->markers().at(1)->clicked();
    QTRY_COMPARE(legend.size(), 1);
    QCOMPARE(legend.at(0).at(0).toInt(), 1);
    // The report carries the marker's index and its drawn text: b is 3 of 4, hence "75 % b".
    QCOMPARE(legend.at(0).at(1).toString(), QString("75 % b"));
  }

  void barsSideBySideOrAtOnePositionWithClicks() {
    TChartSeriesView* income = Chart().AddSeries(TSeriesKind::Bar, "Income");
    TChartSeriesView* expenses = Chart().AddSeries(TSeriesKind::Bar, "Expenses");
    // The repeated "Dec" checks that equal labels stay separate categories.
    for (const char* month : {"Dec", "Jan", "Dec"}) {
      income->AddPoint(10, month);
      expenses->AddPoint(-4, month);
    }
    // Side by side, both series are drawn in a single QBarSeries.
    QCOMPARE(Drawn<QBarSeries>(Chart()).size(), 1);
    // At one position the same two series become one stacked series with one set each.
    Chart().SetBarLayout(TBarLayout::SamePosition);
    const QList<QStackedBarSeries*> stacked = Drawn<QStackedBarSeries>(Chart());
    QCOMPARE(stacked.size(), 1);
    QCOMPARE(stacked.at(0)->count(), 2);
    // Both Decembers keep their place on the axis.
    auto* axis = qobject_cast<QBarCategoryAxis*>(Chart().chart()->axes(Qt::Horizontal).at(0));
    QVERIFY(axis != nullptr);
    QCOMPARE(axis->count(), 3);
    QSignalSpy clicks(expenses, &TChartSeriesView::pointClicked);
    // Clicking bar 2 of the second set reaches the expenses series as point index 2.
    emit stacked.at(0)->barSets().at(1)->clicked(2);
    QTRY_COMPARE(clicks.size(), 1);
    QCOMPARE(clicks.at(0).at(0).toInt(), 2);
  }

  void barsWithTheirOwnColoursKeepThem() {
    TChartSeriesView* bars = Chart().AddSeries(TSeriesKind::Bar, "Spend");
    // The points carry their own colours, two of them the same.
    bars->AddPoint(5, "Fuel", Qt::red);
    bars->AddPoint(7, "Food", Qt::blue);
    bars->AddPoint(2, "Rent", Qt::red);
    const QList<QStackedBarSeries*> stacked = Drawn<QStackedBarSeries>(Chart());
    QCOMPARE(stacked.size(), 1);
    // Coloured points are drawn stacked, with one set per distinct colour. Each set has zeros
    // where a point has another colour: the red set holds 5, 0, 2.
    QCOMPARE(stacked.at(0)->count(), 2);  // one set per colour
    QBarSet* red = stacked.at(0)->barSets().at(0);
    QCOMPARE(red->color(), QColor(Qt::red));
    QCOMPARE(red->at(0), 5.0);
    QCOMPARE(red->at(1), 0.0);
    QCOMPARE(red->at(2), 2.0);
  }

  void barsTakeTheirOutlineOrADarkerFill() {
    TChartSeriesView* first = Chart().AddSeries(TSeriesKind::Bar, "Mar 2026");
    TChartSeriesView* second = Chart().AddSeries(TSeriesKind::Bar, "Apr 2026");
    // Only the first series gets an outline colour; the second must fall back to its fill made
    // darker by 130.
    first->SetColour(QColor(0xA4, 0xC5, 0xD9));
    first->SetOutlineColour(QColor(0x00, 0x80, 0xFF));
    second->SetColour(QColor(0xD5, 0xD5, 0xEA));
    first->AddPoint(10, "Food");
    second->AddPoint(12, "Food");
    const QList<QBarSeries*> drawn = Drawn<QBarSeries>(Chart());
    QCOMPARE(drawn.size(), 1);
    QCOMPARE(drawn.at(0)->barSets().at(0)->borderColor(), QColor(0x00, 0x80, 0xFF));
    QCOMPARE(drawn.at(0)->barSets().at(1)->borderColor(), QColor(0xD5, 0xD5, 0xEA).darker(130));
  }

  void theWheelIsSwallowedWhenHandled() {
    int asked = 0;
    // The handler marks the wheel as handled through the pointer; the view then accepts the event.
    connect(&Chart(), &TChartView::mouseWheel, this, [&asked](bool* handled) {
      ++asked;
      *handled = true;
    });
    // A plain vertical wheel step of 120 at a point inside the viewport.
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(Chart().viewport(), &wheel);
    QCOMPARE(asked, 1);
    QVERIFY(wheel.isAccepted());
  }

  void theClientAreaBecomesAnImage() {
    // A title on two lines; taking the image must leave the title text as it was.
    Chart().SetTitle("Line one\nLine two");
    Chart().AddSeries(TSeriesKind::Line, "Line")->AddPoint(3, "01");
    const QImage image = Chart().ClientImage();
    // The image covers the view's whole client area, at the widget's own size.
    QCOMPARE(image.size(), Chart().size());
    QCOMPARE(Chart().Title(), QString("Line one\nLine two"));
  }
};

TF_GUI_TEST_MAIN(ChartViewTest)
#include "ChartViewTest.moc"
