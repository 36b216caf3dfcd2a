#pragma once

class UIArea;
class UIElement;
class UIPanel;

// Lists of rows made from a template and stacked under a heading, as the scores and achievements
// screens show them.

// Makes a hidden row of the template (an "Area"), anchors its top to the bottom of above, offset
// by gap, and adds it to the panel, which owns it. Null when the template can't be made.
UIElement *AddTemplateRow(UIPanel *panel, const char *templateName, UIArea *above, int gap);
// How many rows of rowHeight fit from the bottom of top (plus gap) to the top of bottom; 0 for a
// flat row.
int RowsBetween(const UIArea &top, const UIArea &bottom, int rowHeight, int gap);

// Null-tolerant setters for optional elements.
void SetElementShown(UIElement *element, bool shown);
void SetElementText(UIElement *element, const char *text);
