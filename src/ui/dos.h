// The DOS services of the toolkit: files and disk, the printer port, the
// system memory bytes and the table and text helpers, each in its own
// header; this one brings them all.
#pragma once

#include "common/format_number.h"
#include "common/sort_index.h"
#include "ui/files.h"
#include "ui/memory_bytes.h"
#include "ui/printer.h"
#include "ui/table_helpers.h"
