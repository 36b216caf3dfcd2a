#pragma once

class UIBaseElement;

// Makes an element of a UI class (a name of the element factory, e.g. "DialogButton") inside
// parent from the template named templateName, as if a UI file had written
// <className template="templateName"/>, and finishes its load. The template must be of that class.
// Returns the new element, which the caller owns until it hands it to parent (AddChild); null,
// with a warning logged, when the class, the template or the load fails.
UIBaseElement *CreateTemplateElement(UIBaseElement *parent, const char *className, const char *templateName);
