void NL10(WORD W, BIT B) { (void)W; (void)B; }
