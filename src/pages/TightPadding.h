#pragma once

#include <QProxyStyle>

#include <QList>

class QWidget;

// The window's style with the least padding its frames allow inside an edit box and a choice
// box: styles that pad generously (Adwaita) leave a box of the designed size too little room
// for its text, so an 11-digit number or 男 would be cut or vanish, and 王 lose its top. Where the
// style pads less already (Fusion) nothing changes.
class TightPadding : public QProxyStyle {
    Q_OBJECT
public:
    // Takes a style of the application style's kind of its own.
    explicit TightPadding(QObject* owner);

    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget) const override;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;

    // Gives `controls` (edit and choice boxes) and the edit inside a choice box this style,
    // owned by `owner`.
    static void apply(QObject* owner, const QList<QWidget*>& controls);

private:
    // Whether the style leaves a choice box less room for its text than its frame and arrow
    // need.
    bool padsTooMuch(const QStyleOptionComplex* option, const QWidget* widget) const;
};
