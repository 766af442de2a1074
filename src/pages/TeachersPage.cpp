#include "TeachersPage.h"

TeachersPage::TeachersPage(DataComponents& data, QWidget* parent) : QWidget(parent) { (void)data; }
