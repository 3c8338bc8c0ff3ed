// Program entry of zelto_app_scripted: the program, driven by the UI script ZELTO_UI_SCRIPT names.
#include "host_entry.h"
#include "ui_script/ui_script.h"

int main(int argc, char** argv) {
    return host::runHost(argc, argv, &ui_script::driver());
}
