// A user's change to an edit's text is found by comparing the text before
// and after it: the common start and the common end stayed, the part
// between them was added. The edit tells the two kinds of change apart
// through its modified flag, which a text set by the program clears.
#include "platform/qt/ui_text_limit.h"

#include <QLineEdit>

#include "platform/qt/ui_text.h"

namespace {

const char kLimiterName[] = "text-limit";

// The leading part of text, whole characters only, of at most room bytes.
QString fitting(const QString& text, int64_t room) {
  QString kept;
  int64_t used = 0;
  for (int i = 0; i < text.size();) {
    int length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    QString character = text.mid(i, length);
    used += static_cast<int64_t>(cp932Length(character));
    if (used > room) break;
    kept += character;
    i += length;
  }
  return kept;
}

}  // namespace

TextLimit::TextLimit(QLineEdit* edit, int32_t limit)
    : QObject(edit), edit_(edit), limit_(limit), accepted_(edit->text()) {
  setObjectName(QLatin1String(kLimiterName));
  connect(edit, &QLineEdit::textChanged, this, [this] { changed(); });
}

TextLimit* TextLimit::of(QLineEdit* edit) {
  return static_cast<TextLimit*>(edit->findChild<QObject*>(QLatin1String(kLimiterName),
                                                           Qt::FindDirectChildrenOnly));
}

void TextLimit::changed() {
  QString now = edit_->text();
  if (!edit_->isModified() || static_cast<int64_t>(cp932Length(now)) <= limit_) {
    accepted_ = now;
    return;
  }
  int before = static_cast<int>(accepted_.size());
  int after = static_cast<int>(now.size());
  int start = 0;
  while (start < before && start < after && accepted_[start] == now[start]) ++start;
  int end = 0;
  while (end < before - start && end < after - start &&
         accepted_[before - 1 - end] == now[after - 1 - end]) {
    ++end;
  }
  // Never split a pair of surrogates between the kept and the added part.
  if (start > 0 && now[start - 1].isHighSurrogate()) --start;
  if (end > 0 && now[after - end].isLowSurrogate()) --end;
  QString head = now.left(start);
  QString tail = now.right(end);
  QString added = now.mid(start, after - start - end);
  int64_t room = limit_ - static_cast<int64_t>(cp932Length(head) + cp932Length(tail));
  QString kept = fitting(added, room);
  // The text set here is the one accepted: setText comes back through
  // changed() as a change of the program's.
  edit_->setText(head + kept + tail);
  edit_->setModified(true);
  edit_->setCursorPosition(static_cast<int>(head.size() + kept.size()));
}
