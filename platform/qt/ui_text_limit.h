// The limit on what the user can type into a one-line edit.
//
// The limit counts code page 932 bytes, the measure of the program's text
// fields, so a double-byte character counts twice and a half-width one
// once. It binds the user, not the program: a text set by the program is
// shown whole however long it is, and from then on the user can shorten
// it but not add to it.
//
// The limiter watches the edit's changes. A change the user made (typing,
// pasting, an input method) that brings the text over the limit keeps
// whatever it removed and only as much of what it added as fits, cut
// between characters, with the cursor after the last character kept.
#pragma once
#include <cstdint>

#include <QObject>
#include <QString>

class QLineEdit;

class TextLimit : public QObject {
 public:
  // Limits edit, which owns the limiter from then on.
  TextLimit(QLineEdit* edit, int32_t limit);

  void setLimit(int32_t limit) { limit_ = limit; }
  // The edit's limiter, or null when it has none.
  static TextLimit* of(QLineEdit* edit);

 private:
  void changed();

  QLineEdit* edit_;
  int32_t limit_;
  QString accepted_;  // the text before the user's change
};
