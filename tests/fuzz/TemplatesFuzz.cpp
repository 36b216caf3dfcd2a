// Feeds arbitrary bytes to the template reader as "UI/UITemplates.xml", then loads, shows and
// draws every shipped panel with those templates.

#include "tests/fuzz/FuzzFiles.h"
#include "tests/fuzz/FuzzUI.h"

#include "game/ui/SumletUI.h"
#include "screenlib/UIPanel.h"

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
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	WriteFuzzFile("UI/UITemplates.xml", data, size);
	// The UI reads its templates as it is made.
	StartFuzzUI();
	for (const std::string &name : sPanels) {
		UIPanel *panel = gUI->GetPanel(name.c_str(), true);
		if (panel) {
			gUI->ShowPanel(panel);
			gUI->Draw(true);
			gUI->HidePanel(panel);
		}
	}
	StopFuzzUI();
	return 0;
}
