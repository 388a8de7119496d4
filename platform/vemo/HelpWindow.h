// The non-modal help window: a page of the shipped help folder in a text browser.
#pragma once
#include <QString>
#include <QWidget>

class QTextBrowser;

class HelpWindow : public QWidget {
 public:
  // Shows the page of topic, in the open help window or in a new one.
  static HelpWindow* ShowTopic(const QString& topic);
  // The open help window, or nullptr.
  static HelpWindow* Current();
  // The page file of topic: help/TOPIC.html of the shipped folder, else help/index.html; empty
  // when neither exists.
  static QString PageFile(const QString& topic);

  QTextBrowser* Browser() const { return m_browser; }

 protected:
  // Escape closes the window.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  explicit HelpWindow(QWidget* parent);
  void ShowPage(const QString& topic);

  QTextBrowser* m_browser;
};
