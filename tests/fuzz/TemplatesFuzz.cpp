// Feeds arbitrary bytes to the template reader as "UI/UITemplates.xml", then loads, shows and
// draws every shipped panel with those templates.

#include "tests/fuzz/FuzzFiles.h"
#include "tests/fuzz/FuzzUI.h"

#include "game/ui/SumletUI.h"
#include "screenlib/UIPanel.h"
#include "utils/Prefs.h"

#include <physfs.h>

#include <string>
#include <vector>

// The shipped panels: every file of UI/ but the templates.
static std::vector<std::string> sPanels;

static void FindPanels()
{
	char **files = PHYSFS_enumerateFiles("UI");
	for (char **file = files; file && *file; ++file) {
		std::string name = *file;
		if (name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0 && name != "UITemplates.xml") {
			sPanels.push_back(name.substr(0, name.size() - 4));
		}
	}
	PHYSFS_freeList(files);
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	MountFuzzFileSystem();
	FindPanels();
	StartFuzzUI();
	// Each input makes a new UI, whose sound player would open the audio device and decode every
	// sound again when the game panel shows. A sound number a template gives is read as a panel's
	// own is, which fuzz_panel plays.
	gPrefs->SetBoolean("SoundMuted", true);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	WriteFuzzFile("UI/UITemplates.xml", data, size);
	// The UI reads its templates as it is made; only it depends on them, so the screen, the tile
	// atlas, the services and the game are made once.
	RemakeFuzzUI();
	for (const std::string &name : sPanels) {
		UIPanel *panel = gUI->GetPanel(name.c_str(), true);
		if (panel) {
			gUI->ShowPanel(panel);
			gUI->Draw(true);
			gUI->HidePanel(panel);
		}
	}
	return 0;
}
