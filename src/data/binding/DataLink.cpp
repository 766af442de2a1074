/*
 * Ties a control's link to at most one data source and turns each notice into the matching virtual
 * call. The source updates the link's pointer as it adds or removes it.
 */
#include "DataLink.h"

#include "DataSource.h"

DataLink::~DataLink() {
    if (source_)
        source_->removeLink(this);
}

void DataLink::linkTo(DataSource* source) {
    if (source == source_)
        return;
    if (source_)
        source_->removeLink(this);
    if (source)
        source->addLink(this);
}

void DataLink::receive(const Notice& notice) {
    switch (notice.kind) {
    case Notice::ActiveChanged:
        activeChanged();
        break;
    case Notice::DataSetChanged:
        dataSetChanged();
        break;
    case Notice::Scrolled:
        scrolled();
        break;
    case Notice::EditingChanged:
        editingChanged();
        break;
    case Notice::FieldChanged:
        fieldChanged(*notice.field);
        // The field is dereferenced unchecked, so a FieldChanged notice must carry one.
        break;
    case Notice::UpdateData:
        updateData();
        break;
    case Notice::FieldOrderChanged:
        fieldOrderChanged();
        break;
    }
}
