// Resource ids of the post-install configurator.
#define IDR_MAINFRAME 128
#define IDS_CANCELAR 102
#define IDD_KVASKTOCLOSEACAD 103
#define IDD_KVINSTALLACADSELECT 139
// Dialog 103.
#define IDC_LIST_ACAD 1023
#define IDC_IGNORAR 1024
// Dialog 139.
#define IDC_CHECK_ACAD2010 1022
#define IDC_CHECK_ACAD2011 1023
#define IDC_CHECK_ACAD2012 1024
