/*
 * Holds the journal's fixed words: a titled page of prose for each island, and the farewell
 * letter. Both functions return a reference to a static object built on the first call, so callers
 * may hold on to it while the program runs. Adjacent literals are joined with nothing between
 * them, which is why a sentence that runs on to the next line ends its piece with a space.
 */
#include "journal/JournalPages.h"
#include "pictures/PictureNames.h"

// Plain ASCII on purpose: straight quotes and apostrophes only, since curly ones are
// not in the journal font's character set.

const std::vector<JournalPage>& islandPages() {
    // A page is found by its position: index 0 belongs to the first island and index 5 to the
    // last, so inserting or swapping entries changes what an island yields. The title is the text
    // the player reads and the picture is chosen separately by its constant, so the two need not
    // share a name: "Locobra" shows BigAnimalWheelybox.
    static const std::vector<JournalPage> pages = {
        {L"Lioningo", picture::BigAnimalLioningo,
         L"Upon the first isle I beheld a bird most singular: the pink body and stilted "
         L"legs of a flamingo, crowned with the maned head of a lion.\n"
         L"\n"
         L"It stood upon one leg and roared at the tide."},
        {L"Locobra", picture::BigAnimalWheelybox,
         L"A cobra rose hissing from a little locomotive, which puffed smoke from its "
         L"chimney as it trundled along the shore.\n"
         L"\n"
         L"I kept my boots well clear of its little wheels."},
        {L"Omercid", picture::BigAnimalGirager,
         L"Here the trees are browsed by a giraffe in the coat and face of a tiger, its "
         L"stripes running the whole length of its neck.\n"
         L"\n"
         L"\"Is the creature savage, Mr. Pell?\" I asked the boatswain.\n"
         L"\n"
         L"\"Only to them as is taller than it, sir,\" said he. I resolved to stoop low."},
        {L"Cobrovi", picture::BigAnimalSlithersheep,
         L"A shepherd would despair of this isle. The flock is made of serpents, each "
         L"wrapped in curly fleece and wearing the mild face and curled horns of a sheep.\n"
         L"\n"
         L"They graze by slithering over the turf in long woollen coils, bleating softly. "
         L"I sheared a lock of fleece as a keepsake; its owner hissed at me most "
         L"reproachfully."},
        {L"Elemu", picture::BigAnimalElemu,
         L"An emu, tall and quarrelsome, but bearing the head of an elephant, with great "
         L"fanning ears and a trunk that it swings like a bell rope as it runs.\n"
         L"\n"
         L"It drank the better part of my water cask through that trunk before I could "
         L"object. I fear these notes are hurried, for it has begun to take an interest "
         L"in my ink."},
        {L"Duver", picture::BigAnimalBeavuck,
         L"In the shadow of the sea god's head a beaver with the flat bill of a duck "
         L"waddled out of the reeds to inspect my boots.\n"
         L"\n"
         L"It dams the rock pools with driftwood and quacks at every wave that breaks them. "
         L"I gave it a ship's biscuit; it slapped its tail twice upon the mud, which I take "
         L"for thanks."},
    };
    return pages;
}

const std::wstring& howToPlayLetter() {
    // JournalView's constructor copies this into its first page. The greeting's own line break and
    // the lone one after it together leave one blank line.
    static const std::wstring letter =
        L"Dearest Eliza,\n"
        L"\n"
        L"By the time you read this I shall have sailed for the far isles of the night "
        L"sea, to draw their beasts.\n"
        L"\n"
        L"Keep a lamp lit for me.\n"
        L"Your Edmund";
    return letter;
}
