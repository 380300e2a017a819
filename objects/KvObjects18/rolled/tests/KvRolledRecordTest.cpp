// Rolled-section records: DWG filer kinds, the drawing file, DXF with the section rebuilt.
#include <memory>

#include "RolledTestSupport.h"

namespace {
class KvRolledRecordTest : public RolledTest {};
TEST_F(KvRolledRecordTest, Placeholder) {}
}  // namespace
