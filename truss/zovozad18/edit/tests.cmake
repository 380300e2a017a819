# Tests of the editing commands; each file joins the list below.
