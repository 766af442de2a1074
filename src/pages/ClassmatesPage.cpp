#include "ClassmatesPage.h"

ClassmatesPage::ClassmatesPage(DataComponents& data, QWidget* parent) : QWidget(parent) { (void)data; }
