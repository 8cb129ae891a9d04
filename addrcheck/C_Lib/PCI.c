void PCI(WORD W, BIT B) { (void)W; (void)B; }
