void LFI(WORD W, BIT B) { (void)W; (void)B; }
