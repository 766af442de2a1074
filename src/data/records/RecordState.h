/*
 * The states of a record set, where Edit and Insert use its buffer.
 */
#pragma once

enum class RecordState { Inactive, Browse, Edit, Insert };
