# Who the program is to the desktop, for the package and the artwork alike:
# its application id (the names of the menu entry and the AppStream file) and
# the sizes its icon is drawn and installed in.
set(MORVIK_APP_ID de.tervan.morvik)
set(MORVIK_ICON_SIZES 16 32 48 64 128 256)
# The sizes a window manager asks for, which the program carries for its
# window; the larger ones are for menus and launchers only.
set(MORVIK_WINDOW_ICON_SIZES 16 32 48 64)
