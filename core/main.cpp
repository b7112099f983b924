// The tarnwick program's entry: for now it loads the settings of its user
// folder and writes them back.
#include "core/Settings.h"

int main(int argc, char** argv) {
  CSettings settings;
  g_pSettings = &settings;
  settings.Load();
  settings.Save();
  g_pSettings = NULL;
  return 0;
}
