// Shared pieces of the test dialogs.
kv_edit : edit_box { edit_width = 12; edit_limit = 20; }
kv_button : button { width = 12; fixed_width = true; }
