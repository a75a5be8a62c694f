// Labels and text boxes. A text box's text and caret come from the model: typed keys go to
// the runtime (which edits and raises Change), and the widget shows the result. Qt only
// places the caret and selects with the mouse; the selection goes back to the model.
#include "frontend/qt/Binder.h"
#include "frontend/qt/ControlView.h"
#include "frontend/qt/Convert.h"
#include "platform/forms/TextControls.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>

#include <cmath>

namespace qtfe {
namespace {

// Model text uses CR LF between lines; Qt's plain text uses one character.
QString ToQtLines(const std::string& text) {
    QString q = ToQt(text);
    // The pairs go first. If lone CRs were replaced first, each CR LF would become two line
    // breaks.
    q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    q.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return q;
}

// Counts the characters before pos and skips the CR of each pair, whose LF stands for the break.
// In "ab\r\ncd" model position 4, the "c", becomes 3. A position past the end gives the end.
int ToQtPos(const std::string& text, long pos) {
    int q = 0;
    for (long i = 0; i < pos && i < static_cast<long>(text.size()); ++i)
        if (!(text[static_cast<std::size_t>(i)] == '\r' && i + 1 < static_cast<long>(text.size()) &&
              text[static_cast<std::size_t>(i) + 1] == '\n'))
            ++q;
    return q;
}

// The way back from ToQtPos: each Qt character moves one on in the model text, a CR LF pair two.
// In "ab\r\ncd" position 3 becomes 4 again, and the result never passes the end of the text.
long ToModelPos(const std::string& text, int qpos) {
    long i = 0;
    for (int q = 0; q < qpos && i < static_cast<long>(text.size()); ++q) {
        if (text[static_cast<std::size_t>(i)] == '\r' && i + 1 < static_cast<long>(text.size()) &&
            text[static_cast<std::size_t>(i) + 1] == '\n')
            ++i;
        ++i;
    }
    return i;
}

// ---- Label ------------------------------------------------------------------------------------

class LabelWidget : public QWidget {
public:
    explicit LabelWidget(rt::Label& label) : label_(label) {}

protected:
    void paintEvent(QPaintEvent*) override {
        if (!label_.OwnerForm().IsLoaded()) return;
        QPainter p(this);
        // Only an opaque label fills its area; otherwise what lies behind it shows through.
        if (label_.BackStyle() == rt::vbOpaque) p.fillRect(rect(), ToQColor(label_.BackColor()));
        QRect r = rect();
        if (label_.BorderStyle() == 1) {
            if (label_.Appearance() == 1) {
                // Sunken look: dark at the top and left, light at the bottom and right. The last
                // pixel is at width or height less one.
                p.setPen(ToQColor(rt::vbButtonShadow));
                p.drawLine(0, 0, width() - 1, 0);
                p.drawLine(0, 0, 0, height() - 1);
                p.setPen(ToQColor(rt::vb3DHighlight));
                p.drawLine(0, height() - 1, width() - 1, height() - 1);
                p.drawLine(width() - 1, 0, width() - 1, height() - 1);
            } else {
                p.setPen(Qt::black);
                p.drawRect(0, 0, width() - 1, height() - 1);
            }
            // The text keeps two pixels away from the edge although the border is only one wide;
            // without a border it uses the whole widget.
            r.adjust(2, 2, -2, -2);
        }
        int flags = Qt::AlignTop | Qt::TextWordWrap;
        switch (label_.Alignment()) {
        case rt::vbRightJustify: flags |= Qt::AlignRight; break;
        case rt::vbCenter: flags |= Qt::AlignHCenter; break;
        default: flags |= Qt::AlignLeft; break;
        }
        // With the flag "&File" shows as "File" with its F underlined; without it the ampersand is
        // drawn as a character.
        if (label_.UseMnemonic()) flags |= Qt::TextShowMnemonic;
        p.setFont(font());
        p.setPen(ToQColor(isEnabled() ? label_.ForeColor() : rt::vbGrayText));
        p.drawText(r, flags, ToQtLines(label_.Caption()));
    }

private:
    rt::Label& label_;
};

class LabelView : public ControlView {
public:
    LabelView(Binder& binder, rt::Label& label) : ControlView(binder, label) { setWidget(new LabelWidget(label)); }

    void sync(rt::Prop prop) override {
        switch (prop) {
        case rt::Prop::Caption:
        case rt::Prop::Style:
        case rt::Prop::BorderStyle:
        case rt::Prop::BackColor:
        case rt::Prop::ForeColor: widget_->update(); break;
        default: ControlView::sync(prop); break;
        }
    }
};

// ---- TextBox ----------------------------------------------------------------------------------

// A multi-line box that shows whole lines: the band below the last whole line is left out of
// the text area (and painted in the box's colour), as the language's boxes clip their text.
class WholeLinesEdit : public QPlainTextEdit {
public:
    // The band below the lines belongs to this widget and not to its viewport, so it has to fill
    // its own background. TextBoxView::applyColors gives it the box's colour.
    WholeLinesEdit() { setAutoFillBackground(true); }
    // The height of one line and the text area's margin, in pixels.
    int lineHeight() const { return QFontMetrics(document()->defaultFont()).lineSpacing(); }
    // Rounded up, so a fractional margin is not counted too small when fit works out the room for
    // lines.
    int textMargin() const { return static_cast<int>(std::ceil(document()->documentMargin())); }
    // Turns the height left over after the last whole line into a bottom margin. With 100 pixels
    // inside, no bar, a text margin of 4 and lines of 15, the room is 92, six lines take 90 and
    // the cut is 2.
    void fit() {
        const QScrollBar* h = horizontalScrollBar();
        const int bar = horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ? h->sizeHint().height() : 0;
        const int room = contentsRect().height() - bar - 2 * textMargin();
        // A box with room for no more than one line is not cut.
        const int cut = room > lineHeight() ? room % lineHeight() : 0;
        // Setting the margins resizes the viewport, which can lead back to resizeEvent and here.
        // The cut does not depend on the margins, so the second pass finds it unchanged and stops.
        if (cut != viewportMargins().bottom()) setViewportMargins(0, 0, 0, cut);
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QPlainTextEdit::resizeEvent(e);
        fit();
    }
    void changeEvent(QEvent* e) override {
        // The base class goes first: it passes the new font to the document, and lineHeight reads
        // it from there.
        QPlainTextEdit::changeEvent(e);
        if (e->type() == QEvent::FontChange) fit();
    }
};

class TextBoxView : public ControlView {
public:
    // The kind of widget is fixed here for the life of the view: exactly one of edit_ and line_ is
    // set, and the other methods choose by testing them.
    TextBoxView(Binder& binder, rt::TextBox& box) : ControlView(binder, box), box_(box), multi_(box.MultiLine()) {
        if (multi_) {
            edit_ = new WholeLinesEdit;
            // Selecting with the mouse and a visible caret, but no editing of its own.
            edit_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
            // Without tracking Qt reports mouse moves only while a button is down.
            edit_->viewport()->setMouseTracking(true);
            edit_->viewport()->setAcceptDrops(false);
            edit_->viewport()->setFocusPolicy(Qt::NoFocus);
            setWidget(edit_);
            QObject::connect(edit_, &QPlainTextEdit::selectionChanged, context(), [this] { pushSelection(); });
            // Both signals are needed, since the caret can move with nothing selected. When one
            // action raises both, pushSelection drops the second because the model already agrees.
            QObject::connect(edit_, &QPlainTextEdit::cursorPositionChanged, context(), [this] { pushSelection(); });
        } else {
            line_ = new QLineEdit;
            line_->setDragEnabled(false);
            setWidget(line_);
            QObject::connect(line_, &QLineEdit::selectionChanged, context(), [this] { pushSelection(); });
            QObject::connect(line_, &QLineEdit::cursorPositionChanged, context(), [this] { pushSelection(); });
        }
    }

    // One line and many lines need different Qt widgets, so a change of MultiLine cannot be
    // applied to the one in place.
    bool needsRebuild(rt::Prop prop) const override { return prop == rt::Prop::Style && box_.MultiLine() != multi_; }

    void sync(rt::Prop prop) override {
        switch (prop) {
        case rt::Prop::Text: {
            // Replacing the text moves the widget's caret and would signal it; unblocked,
            // pushSelection would write that passing position over the model's selection.
            QSignalBlocker block(widget_);
            const QString text = multi_ ? ToQtLines(box_.Text()) : ToQt(box_.Text());
            // Setting the text resets caret and selection even when it is the same, so it is
            // compared first. syncSelection then puts the model's selection back.
            if (line_ && line_->text() != text) line_->setText(text);
            if (edit_ && edit_->toPlainText() != text) edit_->setPlainText(text);
            syncSelection();
            break;
        }
        case rt::Prop::Selection: syncSelection(); break;
        case rt::Prop::Style: applyStyle(); break;
        case rt::Prop::BorderStyle:
            if (line_) line_->setFrame(box_.BorderStyle() == 1);
            if (edit_) edit_->setFrameShape(box_.BorderStyle() == 1 ? QFrame::StyledPanel : QFrame::NoFrame);
            break;
        default: ControlView::sync(prop); break;
        }
    }

    // The runtime hears the mouse; Qt then places the caret or selects (left button only:
    // the middle button would paste behind the model's back).
    bool mouseAlsoNative(const QMouseEvent* e) const override {
        // A move event carries no button of its own, so the buttons held down are tested instead;
        // a press or release names the one that changed.
        return e->type() == QEvent::MouseMove ? (e->buttons() & Qt::LeftButton) != 0 : e->button() == Qt::LeftButton;
    }
    bool wheelNative() const override { return multi_; }

protected:
    void applyColors() override {
        setColors(QPalette::Base, QPalette::Text);
        if (edit_) setColors(QPalette::Window, QPalette::WindowText); // the band below the lines
    }

private:
    void applyStyle() {
        Qt::Alignment align = box_.Alignment() == rt::vbRightJustify ? Qt::AlignRight
                              : box_.Alignment() == rt::vbCenter     ? Qt::AlignHCenter
                                                                     : Qt::AlignLeft;
        if (line_) {
            line_->setAlignment(align | Qt::AlignVCenter);
            // Any PasswordChar switches masking on. It changes only the display: text() still
            // returns the real text, so the comparison in sync keeps working.
            line_->setEchoMode(box_.PasswordChar().empty() ? QLineEdit::Normal : QLineEdit::Password);
        }
        if (edit_) {
            const int bars = box_.ScrollBars();
            const bool hbar = bars == rt::vbHorizontal || bars == rt::vbBoth;
            const bool vbar = bars == rt::vbVertical || bars == rt::vbBoth;
            // Without a horizontal bar long lines wrap, as the language's boxes do.
            edit_->setLineWrapMode(hbar ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
            edit_->setHorizontalScrollBarPolicy(hbar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            edit_->setVerticalScrollBarPolicy(vbar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            edit_->fit(); // the bars change the room for lines
        }
    }

    void syncSelection() {
        // While pushSelection writes the two values the model holds a new start with an old
        // length; showing that would spoil the selection the user is making.
        if (pushing_) return;
        QSignalBlocker block(widget_);
        const std::string& text = box_.Text();
        const long start = box_.SelStart(), length = box_.SelLength();
        if (line_) {
            // A single line uses the model's positions as they are. Placing the caret also removes
            // any selection left in the widget.
            if (length > 0)
                line_->setSelection(static_cast<int>(start), static_cast<int>(length));
            else
                line_->setCursorPosition(static_cast<int>(start));
        } else {
            // textCursor() returns a copy, so nothing shows until it is set back. In "ab\r\ncd"
            // start 1 and length 4 select Qt positions 1 to 4; start and end are converted
            // separately because the length shrinks with each line break.
            QTextCursor c = edit_->textCursor();
            c.setPosition(ToQtPos(text, start));
            if (length > 0) c.setPosition(ToQtPos(text, start + length), QTextCursor::KeepAnchor);
            edit_->setTextCursor(c);
        }
    }

    // The user selected with the mouse: the model's SelStart/SelLength follow.
    void pushSelection() {
        if (!box_.OwnerForm().IsLoaded()) return;
        const std::string& text = box_.Text();
        long start = 0, length = 0;
        if (line_) {
            // QLineEdit gives -1 as the selection start when nothing is selected, so the caret
            // position is used then.
            if (line_->hasSelectedText()) {
                start = line_->selectionStart();
                length = line_->selectionLength();
            } else {
                start = line_->cursorPosition();
            }
        } else {
            QTextCursor c = edit_->textCursor();
            // Without a selection both ends are the caret, so no separate case is needed. The
            // length is the difference of model positions, so a selected line break counts as two.
            start = ToModelPos(text, c.selectionStart());
            length = ToModelPos(text, c.selectionEnd()) - start;
        }
        // Nothing has changed for the model, so the runtime is not entered. This also ends
        // repeated signals.
        if (start == box_.SelStart() && length == box_.SelLength()) return;
        pushing_ = true;
        // The lambda refers to local variables and pushing_ is cleared right after, so this relies
        // on Input running it before it returns.
        binder_.Input([&] {
            box_.SetSelStart(start);
            box_.SetSelLength(length);
        });
        pushing_ = false;
    }

    rt::TextBox& box_;
    // MultiLine as it was when the widget was made; needsRebuild compares the model with it.
    bool multi_;
    QLineEdit* line_ = nullptr;
    WholeLinesEdit* edit_ = nullptr;
    bool pushing_ = false;
};

} // namespace

// Returns null for a control that is neither a label nor a text box.
std::unique_ptr<ControlView> MakeTextView(Binder& binder, rt::Control& control) {
    if (auto* l = dynamic_cast<rt::Label*>(&control)) return std::make_unique<LabelView>(binder, *l);
    if (auto* t = dynamic_cast<rt::TextBox*>(&control)) return std::make_unique<TextBoxView>(binder, *t);
    return nullptr;
}

} // namespace qtfe
