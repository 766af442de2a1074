#pragma once

#include "ErrorReport.h"
#include "FieldDataLink.h"

#include <QFocusEvent>
#include <QInputMethodEvent>

// The part of a data-bound control that does not depend on what kind of control it is:
// the data field and data source it is bound to, and the link's handling of the input
// method and the focus. `Widget` is the Qt control it is made from.
template <typename Widget>
class DataBoundControl : public Widget, protected FieldDataLink::Control {
public:
    QString dataField() const { return link_.fieldName(); }
    void setDataField(const QString& name) { link_.setFieldName(name); }
    DataSource* dataSource() const { return link_.dataSource(); }
    // May raise "Field '%s' not found"; the control stays linked.
    void setDataSource(DataSource* source) { link_.setDataSource(source); }
    Field* field() const { return link_.field(); }

protected:
    explicit DataBoundControl(QWidget* parent) : Widget(parent), link_(*this, *this) {}

    void inputMethodEvent(QInputMethodEvent* event) override {
        guarded([&] {
            if (link_.lets(*event))
                Widget::inputMethodEvent(event);
            else
                event->accept();
        });
    }
    void focusInEvent(QFocusEvent* event) override {
        guarded([&] {
            link_.focusIn();
            Widget::focusInEvent(event);
        });
    }
    void focusOutEvent(QFocusEvent* event) override {
        guarded([&] {
            Widget::focusOutEvent(event);
            link_.focusOut(*event);
        });
    }

    FieldDataLink link_;
};
