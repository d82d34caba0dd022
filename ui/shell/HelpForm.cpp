#include "ui/shell/HelpForm.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QTextBrowser>
#include <QToolBar>

#include "io/Settings.h"
#include "ui/shell/WindowSettings.h"

namespace ovrel::ui {

namespace {

QPointer<THelpForm>& Viewer() {
    static QPointer<THelpForm> viewer;
    return viewer;
}

}  // namespace

THelpForm::THelpForm(QWidget* parent) : QMainWindow(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpForm"));
    setWindowTitle(QStringLiteral("Help"));
    setAccessibleName(windowTitle());
    setAttribute(Qt::WA_DeleteOnClose);
    const QFontMetrics metrics(font());
    resize(metrics.averageCharWidth() * 100, metrics.height() * 45);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpText"));
    browser_->setAccessibleName(QStringLiteral("Help text"));
    browser_->setOpenLinks(true);
    browser_->setOpenExternalLinks(true);  // web addresses and mail go to the desktop
    setCentralWidget(browser_);
    setFocusProxy(browser_);

    auto* tools = new QToolBar(QStringLiteral("Help commands"), this);
    tools->setObjectName(QStringLiteral("HelpToolBar"));
    tools->setMovable(false);
    tools->setFloatable(false);
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tools->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(tools);
    auto command = [&](const QString& caption, const QString& name, const QString& icon,
                       QList<QKeySequence> keys) {
        auto* a = new QAction(QIcon::fromTheme(icon), caption, this);
        a->setObjectName(name);
        keys.prepend(QKeySequence::mnemonic(caption));
        a->setShortcuts(keys);
        QString hint = caption;
        a->setToolTip(hint.remove(QChar('&')));
        tools->addAction(a);
        addAction(a);
        if (QWidget* button = tools->widgetForAction(a)) {
            button->setObjectName(name + QStringLiteral("Button"));
            button->setAccessibleName(a->toolTip());
        }
        return a;
    };
    back_ = command(QStringLiteral("&Back"), QStringLiteral("HelpBack"), QStringLiteral("go-previous"),
                    {QKeySequence(Qt::ALT | Qt::Key_Left), QKeySequence(Qt::Key_Backspace)});
    forward_ = command(QStringLiteral("&Forward"), QStringLiteral("HelpForward"), QStringLiteral("go-next"),
                       {QKeySequence(Qt::ALT | Qt::Key_Right)});
    home_action_ = command(QStringLiteral("&Home"), QStringLiteral("HelpHome"), QStringLiteral("go-home"),
                           {QKeySequence(Qt::ALT | Qt::Key_Home)});
    auto* close = command(QStringLiteral("&Close"), QStringLiteral("HelpClose"), QStringLiteral("window-close"),
                          {QKeySequence(Qt::Key_Escape)});
    connect(back_, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(forward_, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(home_action_, &QAction::triggered, this, [this] { Open(home_); });
    connect(close, &QAction::triggered, this, &QWidget::close);
    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QAction::setEnabled);
    // The page's own title names the window; the status bar shows where a link leads.
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = browser_->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Help") : QStringLiteral("Help: ") + title);
    });
    connect(browser_, qOverload<const QUrl&>(&QTextBrowser::highlighted), this,
            [this](const QUrl& link) { statusBar()->showMessage(link.toDisplayString()); });
    statusBar()->setObjectName(QStringLiteral("HelpStatus"));

    RestoreWindowPosition(*this, Settings::Program(), true);
    SavePositionWhenLeft(*this);
}

THelpForm::~THelpForm() = default;

void THelpForm::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) FitWindowToScreen(*this);
    QMainWindow::showEvent(event);
}

void THelpForm::Open(const QUrl& page) {
    if (page.isEmpty()) return;
    browser_->setSource(page);
}

THelpForm* THelpForm::Current() { return Viewer(); }

THelpForm* THelpForm::ShowDocument(QWidget* parent, const QString& file, const QString& home) {
    // A modal window blocks every window but its own: the viewer then belongs to it.
    QWidget* owner = QApplication::activeModalWidget();
    if (owner == nullptr && parent != nullptr) owner = parent->window();
    QPointer<THelpForm>& viewer = Viewer();
    if (viewer.isNull()) {
        viewer = new THelpForm(owner);
        // A viewer without a place of its own opens beside the window it was asked from.
        if (owner != nullptr && !Settings::Program().SectionExists(viewer->objectName().toStdString())) {
            const QScreen* screen = owner->screen() != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
            const QRect place = PlaceBeside(owner->frameGeometry(), viewer->size(),
                                            viewer->fontMetrics().averageCharWidth() * 45,
                                            screen != nullptr ? screen->availableGeometry() : QRect());
            viewer->resize(place.size());
            viewer->move(place.topLeft());
        }
    } else if (viewer->parentWidget() != owner) {
        const QRect place = viewer->geometry();
        viewer->setParent(owner, Qt::Window);
        viewer->setGeometry(place);
    }
    viewer->SetHome(QUrl::fromLocalFile(home.isEmpty() ? file : home));
    viewer->Open(QUrl::fromLocalFile(file));
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return viewer;
}

}  // namespace ovrel::ui
