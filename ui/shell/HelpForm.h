#pragma once
// The help viewer: the program's own window for its help documents (the HTML pages of the
// shared data folder), so that help shows on a desktop without a web browser too. It follows
// the links between the pages, goes back, forward and to the main page, and hands links to
// other places (web addresses, mail) to the desktop. One viewer serves the whole program;
// opened from a modal window it belongs to that window, so that it can be used beside it.

#include <QMainWindow>
#include <QUrl>

class QAction;
class QTextBrowser;

namespace ovrel::ui {

class THelpForm : public QMainWindow {
    Q_OBJECT

public:
    explicit THelpForm(QWidget* parent = nullptr);
    ~THelpForm() override;

    // Shows `file` (a page with an optional "#anchor" left off) in the program's viewer, made
    // on first use; `home` is the page the Home command goes to.
    static THelpForm* ShowDocument(QWidget* parent, const QString& file, const QString& home);
    // The viewer ShowDocument shows, nullptr while there is none.
    static THelpForm* Current();

    void SetHome(const QUrl& home) { home_ = home; }
    QUrl Home() const { return home_; }
    void Open(const QUrl& page);
    QTextBrowser* Browser() const { return browser_; }
    QAction* BackAction() const { return back_; }
    QAction* ForwardAction() const { return forward_; }
    QAction* HomeAction() const { return home_action_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTextBrowser* browser_ = nullptr;
    QAction* back_ = nullptr;
    QAction* forward_ = nullptr;
    QAction* home_action_ = nullptr;
    QUrl home_;
};

}  // namespace ovrel::ui
