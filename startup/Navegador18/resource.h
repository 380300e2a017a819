// Resource ids of the block browser and module loader plug-in.
#pragma once

#define IDD_KVLOADING 101
#define IDB_SPLASH 102
#define IDC_PROGRESS 1004
