#pragma once

class ResourceList;

// Everything Saltmarrow's loading screen loads: the pictures, the fonts and the sounds.
void addGameResources(ResourceList& resources);
