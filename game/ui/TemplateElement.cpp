/*
 * Builds one UI element from a named template: looks the template up, checks its class, has the UI
 * manager create the element, then loads it from the template's XML node.
 */
#include "game/ui/TemplateElement.h"

#include "screenlib/UIManager.h"

#include <SDL.h>

UIBaseElement *CreateTemplateElement(UIBaseElement *parent, const char *className, const char *templateName)
{
	UIManager *ui = parent->GetUI();
	const UITemplates *templates = ui->GetTemplates();
	rapidxml::xml_node<> *node = templates->GetTemplate(templateName);
	if (!node || SDL_strcasecmp(node->name(), className) != 0) {
		SDL_Log("Warning: Couldn't find %s template %s", className, templateName);
		return nullptr;
	}
	UIBaseElement *element = ui->CreateElement(parent, className, "");
	if (!element) {
		SDL_Log("Warning: Couldn't find handler for element %s", className);
		return nullptr;
	}
	// FinishLoad runs only after Load succeeds. The error text is read before the delete, as it
	// comes from the element.
	if (!element->Load(node, templates) || !element->FinishLoad()) {
		SDL_Log("Warning: Couldn't load element %s: %s", className, element->GetError() ? element->GetError() : "");
		delete element;
		return nullptr;
	}
	return element;
}
