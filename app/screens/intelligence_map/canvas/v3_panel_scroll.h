// The scrolling column of the map's sheet panels: a frameless scroll area that lets the sheet's
// surface show through (no fill of its own, clear window and base colours).
#pragma once

class QScrollArea;
class QWidget;

// A scroll area in `parent` holding `content` (resized with it).
QScrollArea* v3PanelScroll(QWidget* content, QWidget* parent);
