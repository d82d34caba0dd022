#include "ui/shell/TechForm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>

#include <exception>
#include <vector>

#include "core/units/Units.h"
#include "io/Error.h"
#include "ui/grid/EntryGrid.h"
#include "ui/shell/MessageBoxes.h"
#include "ui/shell/ScreenClip.h"
#include "ui/shell/WindowAlign.h"
#include "ui/shell/WindowSettings.h"
#include "ui/shell/XmlCopy.h"

namespace ovrel::ui {

namespace {

struct ActionDef {
    const char* name;     // "OpenAction"
    const char* button;   // "ButtonOpen"; "" for none
    const char* caption;  // "&Open"
    const char* hint;     // "" for the caption without "&"
    const char* icon;     // the desktop theme's icon name
    bool shown;           // its tool button shows unless the owner changes it
};

// clang-format off
constexpr ActionDef kActions[kTechActionCount] = {
    {"OpenAction", "ButtonOpen", "&Open", "", "document-open", true},
    {"SaveAction", "ButtonSave", "&Save", "", "document-save", true},
    {"CopyAction", "ButtonCopy", "&Copy", "Copy result to clipboard", "edit-copy", true},
    {"PasteAction", "ButtonPaste", "&Paste", "", "edit-paste", false},
    {"SolveAction", "ButtonSolve", "S&olve", "", "system-run", true},
    {"ViewAction", "ButtonView", "&View", "", "document-preview", true},
    {"PrintAction", "ButtonPrint", "&Print", "", "document-print", false},
    {"AlignAction", "ButtonAlign", "&Align", "", "zoom-fit-best", true},
    {"ResetAction", "ButtonReset", "&Reset", "Set Imperial or Metric Units", "preferences-other", true},
    {"AboutAction", "ButtonAbout", "&About", "", "help-about", false},
    {"HelpAction", "ButtonHelp", "&Help", "", "help-contents", true},
    {"CancelAction", "ButtonCancel", "&Cancel", "", "dialog-cancel", false},
    {"AcceptAction", "ButtonAccept", "&Accept", "", "dialog-ok", false},
    {"ActionClip", "", "C&lip screen", "", "camera-photo", false},
};
// clang-format on

QString WithoutAmpersand(QString text) { return text.remove(QChar('&')); }

}  // namespace

TTechForm::TTechForm(QWidget* parent, Qt::WindowFlags flags) : TRootForm(parent, flags) {
    grid_ = new TEntryGrid(this);
    grid_->setObjectName(QStringLiteral("Grid"));
    grid_->setAccessibleName(QStringLiteral("Properties"));
    setCentralWidget(grid_);
    setFocusProxy(grid_);

    tool_bar_ = new QToolBar(QStringLiteral("Commands"), this);
    tool_bar_->setObjectName(QStringLiteral("ToolBar1"));
    tool_bar_->setMovable(false);
    tool_bar_->setFloatable(false);
    tool_bar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tool_bar_->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(tool_bar_);

    for (int i = 0; i < kTechActionCount; ++i) {
        const ActionDef& d = kActions[i];
        const QString caption = QString::fromUtf8(d.caption);
        auto* action = new QAction(QIcon::fromTheme(QString::fromUtf8(d.icon)), caption, this);
        action->setObjectName(QString::fromUtf8(d.name));
        const QString hint = *d.hint ? QString::fromUtf8(d.hint) : WithoutAmpersand(caption);
        // A tool tip only: a status tip would cover the status panels while the pointer rests
        // on a button or a menu item.
        action->setToolTip(hint);
        action->setIconText(WithoutAmpersand(caption));
        addAction(action);
        connect(action, &QAction::triggered, this, [this, i] { Run(static_cast<TechAction>(i)); });
        actions_[i] = action;
        if (*d.button) {
            tool_bar_->addAction(action);
            if (QWidget* button = tool_bar_->widgetForAction(action)) {
                button->setObjectName(QString::fromUtf8(d.button));
                button->setAccessibleName(WithoutAmpersand(caption));
            }
        }
        action->setVisible(d.shown || !*d.button);
    }
    Action(TechAction::Solve)->setShortcut(QKeySequence(Qt::Key_F9));
    Action(TechAction::Save)->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));

    window_menu_ = new QMenu(this);
    window_menu_->setObjectName(QStringLiteral("tfPopupMenu"));
    QAction* xml = window_menu_->addAction(QStringLiteral("Copy to &XML"), this, &TTechForm::CopyToXml);
    xml->setObjectName(QStringLiteral("CopytoXML1"));
    window_menu_->addAction(Action(TechAction::Clip));
    SetActionHandler(TechAction::Clip, [this] { ClipScreen(); });
    SetActionHandler(TechAction::Accept, [this] { AcceptActionExecute(); });
    SetActionHandler(TechAction::Cancel, [this] { CancelActionExecute(); });
    SetActionHandler(TechAction::Align, [this] { Align(); });
    // The window menu opens on the status bar and, unless the owner gives the grid a menu of
    // its own, on the grid.
    statusBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(statusBar(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { window_menu_->popup(statusBar()->mapToGlobal(pos)); });
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu* menu = grid_context_menu_ != nullptr ? grid_context_menu_ : window_menu_;
        menu->popup(grid_->viewport()->mapToGlobal(pos));
    });

    const char* panel_names[kPanelCount] = {"EditStatePanel", "SolveStatePanel", "FileNamePanel"};
    const char* panel_captions[kPanelCount] = {"Edit state", "Solve state", "File"};
    for (int i = 0; i < kPanelCount; ++i) {
        auto* panel = new QLabel(this);
        panel->setObjectName(QString::fromUtf8(panel_names[i]));
        panel->setAccessibleName(QString::fromUtf8(panel_captions[i]));
        panel->setMinimumWidth(static_cast<int>(kPanelWidths[i] * grid_->Scale()));
        statusBar()->addWidget(panel, i == kPanelCount - 1 ? 1 : 0);
        panels_[i] = panel;
    }
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
}

TTechForm::~TTechForm() = default;

void TTechForm::SetActionVisible(TechAction action, bool visible) {
    Action(action)->setVisible(visible);
}

void TTechForm::SetActionHandler(TechAction action, std::function<void()> handler) {
    handlers_[static_cast<int>(action)] = std::move(handler);
}

void TTechForm::Run(TechAction action) {
    const auto& handler = handlers_[static_cast<int>(action)];
    if (handler) handler();
}

QString TTechForm::PanelText(int panel) const { return panels_.at(panel)->text(); }

void TTechForm::SetPanelText(int panel, const QString& text) {
    panels_.at(panel)->setText(text);
    if (panel == 2) {
        panel2_text_ = text;
        ++note_serial_;
    }
}

void TTechForm::ShowNote(const QString& text) {
    panels_[2]->setText(text);
    panels_[2]->setToolTip(text);  // a narrow window cuts the panel
    const int serial = ++note_serial_;
    QTimer::singleShot(kNoteTime, this, [this, serial] {
        if (serial == note_serial_) panels_[2]->setText(panel2_text_);
    });
}

void TTechForm::SetRowSpecs(const QStringList& specs) {
    grid_->SetLines(specs);
    data_count_ = std::max(0, grid_->RowCount() - 1);
}

void TTechForm::SetRowValues(const QList<GridValue>& values) {
    if (values.size() != data_count_) MessageBoxes::Inform(this, QStringLiteral("DataCount<>LineCount"));
    const int n = std::min<int>(values.size(), grid_->RowCount() - 1);
    for (int i = 0; i < n; ++i) grid_->SetValue(1, i + 1, values[i]);
}

GridValue TTechForm::GetRowValue(int row) const { return grid_->GetValue(1, row); }

void TTechForm::SetRowValue(int row, const GridValue& value) { grid_->SetValue(1, row, value); }

bool TTechForm::RowEnabled(int row) const { return grid_->RowEnabled(row); }

void TTechForm::SetRowEnabled(int row, bool enabled) { grid_->SetRowEnabled(row, enabled); }

void TTechForm::Align() {
    grid_->CommitEdit();
    const double scale = grid_->Scale() > 0 ? grid_->Scale() : 1.0;
    const QFontMetrics metrics(grid_->font());
    std::vector<int> widest(static_cast<std::size_t>(grid_->ColCount()), 0);
    for (int c = 0; c < grid_->ColCount(); ++c)
        for (int r = 0; r < grid_->RowCount(); ++r)
            widest[c] = std::max(widest[c], static_cast<int>(metrics.horizontalAdvance(grid_->Cell(c, r)) / scale));
    std::vector<int> columns = AlignedColumnWidths(widest);
    QList<int> pixels;
    for (int w : columns) pixels.append(static_cast<int>(w * scale + 0.5));
    grid_->SetColWidths(pixels);

    AlignInput in;
    for (int w : pixels) in.columns.push_back(w);
    in.row_height = grid_->DefaultRowHeight();
    in.line_width = grid_->showGrid() ? 1 : 0;
    in.row_count = grid_->RowCount();
    in.tool_bar = tool_bar_->isVisible() ? tool_bar_->sizeHint().height() : 0;
    in.status_bar = statusBar()->sizeHint().height();
    const QRect frame = frameGeometry(), inner = geometry();
    in.frame_width = frame.width() - inner.width();
    in.frame_height = frame.height() - inner.height();
    in.single_border = grid_->frameShape() != QFrame::NoFrame;
    // Menus and the frame the grid draws belong to the window too.
    const int menu = menuWidget() != nullptr && menuWidget()->isVisible() ? menuWidget()->sizeHint().height() : 0;
    const AlignedSize size = AlignedWindowSize(in);
    const int max_height = static_cast<int>(kAlignMaxHeight * scale);
    // The window stays as wide as its tool bar and menus, so that no command hides.
    const int grid_width = size.width - in.frame_width + 2 * grid_->frameWidth();
    int width = grid_width;
    if (tool_bar_->isVisible()) width = std::max(width, tool_bar_->sizeHint().width());
    if (menuWidget() != nullptr && menuWidget()->isVisible())
        width = std::max(width, menuWidget()->sizeHint().width());
    // Room the bars ask for beyond the grid goes to the value column, so the grid fills the
    // window instead of leaving a bare strip at its right.
    if (width > grid_width && pixels.size() > 1) {
        pixels[1] += width - grid_width;
        grid_->SetColWidths(pixels);
    }
    resize(width, std::min(size.height - in.frame_height + menu, max_height + menu));
    if (isVisible()) FitWindowToScreen(*this);
}

QString TTechForm::XmlText() const {
    std::vector<GridRowText> rows;
    for (int r = 1; r < grid_->RowCount(); ++r) {
        // The units by their stored names ("InchHg"), which readers of the text know; the
        // grid shows them as engineers write them.
        std::string units = grid_->Cell(2, r).toStdString();
        if (grid_->RowHasUnits(r) && grid_->RowUnitsType(r) != utNone)
            units = std::string(UnitName(grid_->RowUnitsType(r), grid_->RowUnitsValue(r)));
        rows.push_back({grid_->Cell(0, r).toStdString(), grid_->Cell(1, r).toStdString(), units});
    }
    return QString::fromStdString(CopyToXmlText(rows));
}

void TTechForm::CopyToXml() {
    grid_->CommitEdit();
    QApplication::clipboard()->setText(XmlText());
}

void TTechForm::ClipScreen() {
    try {
        const QString file = ui::ClipScreen(*this);
        ShowNote(QStringLiteral("Picture saved as %1").arg(file));
    } catch (const std::exception& e) {
        MessageBoxes::Error(this, QString::fromUtf8(e.what()));
    }
}

void TTechForm::AcceptActionExecute() {
    grid_->CommitEdit();
    SetModalResult(mrOk);
}

void TTechForm::CancelActionExecute() { SetModalResult(mrCancel); }

void TTechForm::changeEvent(QEvent* event) {
    TRootForm::changeEvent(event);
    // Leaving the window takes the edit in the grid.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) grid_->CommitEdit();
}

}  // namespace ovrel::ui
