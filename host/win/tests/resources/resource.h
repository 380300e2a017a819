// Ids of the test program's resources.
#define IDD_PROFILES 3400
#define IDC_NAME 3401
#define IDC_LIST 3402
#define IDC_GRID 3403
#define IDC_NOTE 3404
#define IDC_FLAG 3405
#define IDR_VIEW 3410
#define ID_SHOW_PROFILES 32778
#define ID_SHOW_HOLES 32779
#define IDS_TITLE 102
#define IDS_QUOTED 103
#define IDB_STRIP 300
#define IDI_MARK 301
// 9039 names a control and a bitmap alike: their ids live apart.
#define IDC_PREVIEW 9039
#define IDB_PREVIEW 9039
