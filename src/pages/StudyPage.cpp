#include "StudyPage.h"

StudyPage::StudyPage(DataComponents& data, QWidget* parent) : QWidget(parent) { (void)data; }
