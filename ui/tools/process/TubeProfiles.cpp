#include "ui/tools/process/TubeProfiles.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>

#include "core/coil/CoilDocument.h"
#include "core/units/UnitFormat.h"
#include "core/units/UnitSelections.h"
#include "io/Error.h"
#include "io/Format.h"
#include "ui/shell/MessageBoxes.h"
#include "ui/tools/datachart/ChartPanel.h"
#include "ui/tools/datachart/DataChart.h"

namespace ovrel::ui {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

std::string Ends(const std::vector<double>& series, const char* format, const std::string& unit) {
    if (series.size() < 2) return {};
    return Format(format, series[1]) + " - " + Format(format, series.back()) + " " + unit;
}

constexpr const char kChartName[] = "TubeProfilesChart";

}  // namespace

int TubeCircuits(const detailed::DetailedResult& result) {
    int circuits = 0;
    for (const detailed::DetailedTube& t : result.Tubes) circuits = std::max(circuits, t.Circuit);
    return circuits;
}

TubeProfile TubeProfileOf(const detailed::DetailedResult& result, int circuit, TubeProfileKind kind,
                          UnitSelection& temperature, UnitSelection& duty) {
    std::vector<const detailed::DetailedTube*> tubes;
    for (const detailed::DetailedTube& t : result.Tubes)
        if (t.Circuit == circuit) tubes.push_back(&t);
    std::stable_sort(tubes.begin(), tubes.end(),
                     [](const auto* a, const auto* b) { return a->Pass < b->Pass; });
    TubeProfile p;
    p.Tubes = static_cast<int>(tubes.size());
    p.XAxis = Format("Tube of circuit %d (refrigerant inlet to outlet)", circuit);
    temperature.Refresh();
    duty.Refresh();
    const std::string t_unit = ShownUnitName(temperature);
    const auto series = [&](auto value) {
        std::vector<double> s;
        s.reserve(tubes.size() + 1);
        for (const auto* t : tubes) s.push_back(value(*t));
        if (!s.empty()) s.insert(s.begin(), s.front());
        return s;
    };
    if (kind == TubeProfileKind::Temperatures) {
        p.Series = {series([&](const auto& t) { return temperature.ToDisplay(t.Temperature); }),
                    series([&](const auto& t) { return temperature.ToDisplay(t.AirOutDb); }),
                    series([&](const auto& t) { return temperature.ToDisplay(t.AirInDb); })};
        p.Captions = {"Refrigerant", "Air leaving the tube", "Air meeting the tube"};
        p.YAxis = "Temperature, " + t_unit;
        p.Fluid = Ends(p.Series[0], "%0.1f", t_unit);
        p.Air = Ends(p.Series[1], "%0.1f", t_unit);
    } else {
        p.Series = {series([](const auto& t) { return 100 * t.Quality; }),
                    series([](const auto& t) { return 100 * t.WetFraction; })};
        p.Captions = {"Quality", "Wet fraction"};
        p.YAxis = "Quality and wet fraction, %";
        p.Fluid = p.Series[0].empty() ? std::string() : "Quality " + Ends(p.Series[0], "%0.0f", "%");
        p.Air = p.Series[1].empty() ? std::string() : "Wet " + Ends(p.Series[1], "%0.0f", "%");
    }
    double q = 0;
    for (const auto* t : tubes) q += t->Duty;
    p.Duty = "Circuit duty " + FormatValue(duty, false, "", false, q) + " " + ShownUnitName(duty);
    return p;
}

void ShowTubeProfile(TDataChart& chart, const TubeProfile& profile) {
    chart.SetPenWidth(2);
    chart.SetSeries(profile.Series);
    std::vector<int> shown;
    for (int i = 0; i < static_cast<int>(profile.Series.size()); ++i) shown.push_back(i);
    chart.ShowSeries(shown);
    for (std::size_t i = 0; i < profile.Captions.size(); ++i)
        chart.SetSeriesCaption(static_cast<int>(i), Q(profile.Captions[i]));
    chart.SetIndexRange(1, std::max(profile.Tubes, 1));
    chart.SetDutyText(Q(profile.Duty));
    chart.SetFluidText(Q(profile.Fluid));
    chart.SetAirText(Q(profile.Air));
    chart.Panel()->ShowXScale = true;  // the tube numbers along the X axis
    chart.Panel()->Title = QObject::tr("Tube Profile");
    chart.SetAxisLabels(Q(profile.XAxis), Q(profile.YAxis));
    chart.Rebuild();
}

QString NoTubeProfilesText(const TCoilDocument& doc) {
    if (doc.Method() != CalcMethod::Detailed)
        return QObject::tr("Tube profiles come from the detailed method: pick \"Detailed\" in the "
                           "Calculation Method row.");
    const detailed::DetailedResult* r = doc.DetailedResult();
    if (r == nullptr || r->Tubes.empty())
        return r != nullptr && !r->Message.empty()
                   ? Q(r->Message)
                   : QObject::tr("The detailed rating has no tubes to show.");
    return {};
}

namespace {

// The profile window of the parent, made on first use, showing the document's rating.
TDataChart* PrepareTubeProfiles(QWidget* parent, TCoilDocument& doc) {
    if (doc.Method() == CalcMethod::Detailed && !doc.Solved()) {
        try {
            doc.Solve();
        } catch (const Error& e) {
            MessageBoxes::Warn(parent, QString::fromUtf8(e.what()));
            return nullptr;
        }
    }
    const QString why = NoTubeProfilesText(doc);
    if (!why.isEmpty()) {
        MessageBoxes::Inform(parent, why, QObject::tr(kTubeProfilesCaption));
        return nullptr;
    }
    TDataChart* chart = parent ? parent->findChild<TDataChart*>(QString::fromLatin1(kChartName),
                                                                Qt::FindDirectChildrenOnly)
                               : nullptr;
    QSpinBox* circuit = nullptr;
    QComboBox* kind = nullptr;
    if (chart == nullptr) {
        chart = new TDataChart(parent);
        chart->setObjectName(QString::fromLatin1(kChartName));
        chart->setWindowTitle(QObject::tr(kTubeProfilesCaption));
        chart->setAccessibleName(chart->windowTitle());
        chart->Panel()->setAccessibleName(QObject::tr("Tube profile chart"));
        auto* bar = new QWidget;
        bar->setObjectName(QStringLiteral("TubeProfileChoices"));
        auto* row = new QHBoxLayout(bar);
        row->setContentsMargins(0, 0, 0, 0);
        circuit = new QSpinBox(bar);
        circuit->setObjectName(QStringLiteral("CircuitSpin"));
        circuit->setAccessibleName(QObject::tr("Circuit"));
        kind = new QComboBox(bar);
        kind->setObjectName(QStringLiteral("ProfileBox"));
        kind->setAccessibleName(QObject::tr("Profile"));
        for (const char* name : kTubeProfileNames) kind->addItem(QObject::tr(name));
        auto* circuit_label = new QLabel(QObject::tr("C&ircuit:"), bar);
        circuit_label->setBuddy(circuit);
        auto* kind_label = new QLabel(QObject::tr("&Profile:"), bar);
        kind_label->setBuddy(kind);
        row->addWidget(circuit_label);
        row->addWidget(circuit);
        row->addSpacing(circuit->sizeHint().height());
        row->addWidget(kind_label);
        row->addWidget(kind);
        row->addStretch(1);
        chart->SetChoiceBar(bar);
    } else {
        circuit = chart->findChild<QSpinBox*>(QStringLiteral("CircuitSpin"));
        kind = chart->findChild<QComboBox*>(QStringLiteral("ProfileBox"));
        circuit->disconnect(chart);
        kind->disconnect(chart);
    }
    // The window keeps its own copy of the rating: the document may change while it is open.
    const detailed::DetailedResult result = *doc.DetailedResult();
    const auto redraw = [chart, circuit, kind, result] {
        ShowTubeProfile(*chart, TubeProfileOf(result, circuit->value(),
                                              static_cast<TubeProfileKind>(kind->currentIndex()),
                                              UnitSel("air/t"), UnitSel("hex/duty")));
    };
    const QSignalBlocker block(circuit);
    circuit->setRange(1, TubeCircuits(result));
    circuit->setSuffix(QObject::tr(" of %1").arg(TubeCircuits(result)));
    QObject::connect(circuit, &QSpinBox::valueChanged, chart, redraw);
    QObject::connect(kind, &QComboBox::currentIndexChanged, chart, redraw);
    redraw();
    return chart;
}

}  // namespace

TDataChart* OpenTubeProfiles(QWidget* parent, TCoilDocument& doc) {
    TDataChart* chart = PrepareTubeProfiles(parent, doc);
    if (!chart) return nullptr;
    if (chart->isVisible())
        chart->Rebuild();
    else
        chart->show();
    return chart;
}

bool ShowTubeProfiles(QWidget* parent, TCoilDocument& doc) {
    TDataChart* chart = PrepareTubeProfiles(parent, doc);
    if (!chart) return false;
    chart->exec();
    if (!parent) delete chart;
    return true;
}

}  // namespace ovrel::ui
